#include "engine/skeleton/RegionAttachment.h"

#include <cmath>

#include "engine/skeleton/AtlasRegion.h"

namespace engine {

RegionAttachment::RegionAttachment(std::string name, const AtlasRegion& region, const Placement& placement)
    : name_(std::move(name)), region_(&region), placement_(placement) {
    placeCorners();
    mapTexture();
}

Texture2D* RegionAttachment::getTexture() const { return region_->texture; }

void RegionAttachment::placeCorners() {
    const Placement& p = placement_;
    const AtlasRegion& r = *region_;
    // The attachment's size is the picture's original size; whitespace the
    // packer stripped is left out of the quad, so it keeps its place.
    const float unitX = r.originalWidth > 0 ? p.width / r.originalWidth : 1;
    const float unitY = r.originalHeight > 0 ? p.height / r.originalHeight : 1;
    const float left = -p.width / 2 + r.offsetX * unitX;
    const float bottom = -p.height / 2 + r.offsetY * unitY;
    const float right = left + r.width * unitX;
    const float top = bottom + r.height * unitY;
    const double radians = double(p.rotation) * M_PI / 180.0;
    const float cosR = float(std::cos(radians));
    const float sinR = float(std::sin(radians));
    const Vec2 box[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    for (int i = 0; i < 4; ++i) {
        const float sx = box[i].x * p.scaleX;
        const float sy = box[i].y * p.scaleY;
        corners_[std::size_t(i)] = {p.x + cosR * sx - sinR * sy, p.y + sinR * sx + cosR * sy};
    }
}

void RegionAttachment::mapTexture() {
    const AtlasRegion& r = *region_;
    if (r.rotate) {
        // Stored turned clockwise: the picture's bottom edge runs down the page's left edge.
        uvs_ = {Vec2{r.u0, r.v0}, Vec2{r.u0, r.v1}, Vec2{r.u1, r.v1}, Vec2{r.u1, r.v0}};
    } else {
        uvs_ = {Vec2{r.u0, r.v1}, Vec2{r.u1, r.v1}, Vec2{r.u1, r.v0}, Vec2{r.u0, r.v0}};
    }
}

RegionAttachment::Quad RegionAttachment::computeCorners(const AffineTransform& boneToTarget) const {
    Quad out;
    for (std::size_t i = 0; i < 4; ++i) out[i] = boneToTarget.apply(corners_[i]);
    return out;
}

}  // namespace engine
