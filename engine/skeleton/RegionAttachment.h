#pragma once
#include <array>
#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"

namespace engine {

struct AtlasRegion;
class Texture2D;

// A textured rectangle placed in its bone's space. Corners and texture
// coordinates are worked out once at load; a frame only maps the corners
// through the bone.
class RegionAttachment {
public:
    // Where the rectangle sits in bone space (positions and sizes at load scale).
    struct Placement {
        float x = 0, y = 0;
        float rotation = 0;  // degrees, counter-clockwise
        float scaleX = 1, scaleY = 1;
        float width = 0, height = 0;
    };
    // Corners in the order bottom-left, bottom-right, top-right, top-left.
    using Quad = std::array<Vec2, 4>;

    RegionAttachment(std::string name, const AtlasRegion& region, const Placement& placement);

    const std::string& getName() const { return name_; }
    const AtlasRegion& getRegion() const { return *region_; }
    Texture2D* getTexture() const;
    const Placement& getPlacement() const { return placement_; }
    const Quad& getLocalCorners() const { return corners_; }
    const Quad& getUVs() const { return uvs_; }
    Quad computeCorners(const AffineTransform& boneToTarget) const;

private:
    void placeCorners();
    void mapTexture();

    std::string name_;
    const AtlasRegion* region_;
    Placement placement_;
    Quad corners_;
    Quad uvs_;
};

}  // namespace engine
