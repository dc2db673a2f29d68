/*
 * A scene node that plays skeleton animations and draws the result. Each update advances the
 * animation state and then rebuilds the pose, and both drawing and the bounding box read that
 * finished pose. A node made without data has neither skeleton nor state; its methods check for
 * this and it shows nothing. While it lives, a node with data counts as a viewer of its atlas.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/skeleton/RegionAttachment.h"

namespace engine {
namespace {

// Clamps first, because a value outside 0 to 1 would wrap in a byte. 0.5 becomes 127.5 and rounds
// to 128.
std::uint8_t toByte(float unit) { return std::uint8_t(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255)); }

}  // namespace

SkeletonAnimation::SkeletonAnimation(SkeletonData* data) : data_(data) {
    if (!data) return;
    skeleton_ = std::make_unique<Skeleton>(*data);
    state_ = std::make_unique<AnimationState>(*data);
    // Matched by removeViewer in the destructor, under the same condition that data and atlas
    // exist.
    if (Atlas* atlas = data->getAtlas()) atlas->addViewer();
}

SkeletonAnimation::~SkeletonAnimation() {
    if (Atlas* atlas = data_ ? data_->getAtlas() : nullptr) atlas->removeViewer();
}

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data) {
    auto* node = new SkeletonAnimation(data);
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale) {
    // Null data is passed on as it is, so the caller still gets a node, only an empty one.
    return createWithData(SkeletonData::createFromFiles(jsonFile, atlasFile, scale));
}

bool SkeletonAnimation::init() {
    // Paused until the node enters the running scene, like every schedule.
    if (state_) scheduleUpdate();
    return true;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    TrackEntry* entry = state_ ? state_->setAnimation(track, name, loop) : nullptr;
    // Posed at once, so a draw before the next update already shows the new animation. An unknown
    // name gives no entry and leaves the pose alone.
    if (entry) refreshPose();
    return entry;
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    TrackEntry* entry = state_ ? state_->addAnimation(track, name, loop, delay) : nullptr;
    // Needed because an entry queued on an empty track becomes current immediately.
    if (entry) refreshPose();
    return entry;
}

TrackEntry* SkeletonAnimation::getCurrent(int track) { return state_ ? state_->getCurrent(track) : nullptr; }

void SkeletonAnimation::clearTracks() {
    if (!state_) return;
    state_->clearTracks();
    // With no track left to apply, this puts the skeleton back in its setup pose.
    refreshPose();
}

void SkeletonAnimation::clearTrack(int track) {
    if (!state_) return;
    state_->clearTrack(track);
    refreshPose();
}

Slot* SkeletonAnimation::findSlot(const std::string& name) { return skeleton_ ? skeleton_->findSlot(name) : nullptr; }

const std::vector<Slot*>& SkeletonAnimation::getSlots() const {
    // Static, so the returned reference stays valid when there is no skeleton.
    static const std::vector<Slot*> none;
    return skeleton_ ? skeleton_->getSlots() : none;
}

SkeletonAnimationClip* SkeletonAnimation::findAnimation(const std::string& name) const {
    return data_ ? data_->findAnimation(name) : nullptr;
}

const std::vector<SkeletonAnimationClip*>& SkeletonAnimation::animations() const {
    static const std::vector<SkeletonAnimationClip*> none;
    return data_ ? data_->getAnimations() : none;
}

void SkeletonAnimation::update(float dt) {
    if (!state_) return;
    state_->update(dt);
    refreshPose();
}

// The order matters. The reset clears what the last frame's animations left, so a bone that is no
// longer animated does not keep its old value; world transforms come last because they are built
// from the local poses. Callers must have checked that the skeleton and state exist.
void SkeletonAnimation::refreshPose() {
    skeleton_->setToSetupPose();
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

Rect SkeletonAnimation::getBoundingBox() const {
    const AffineTransform toParent = getNodeToParentTransform();
    // The box starts inside out, and the first corner sets all four sides. If no slot has an
    // attachment it stays that way, and the result is an empty box at the node's origin.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const Slot* slot : getSlots()) {
        const RegionAttachment* attachment = slot->getAttachment();
        // Only a missing attachment is skipped here; a fully transparent slot still counts, though
        // draw leaves it out.
        if (!attachment) continue;
        for (const Vec2& p : attachment->computeCorners(toParent.concat(slot->getBone().getWorldTransform()))) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    if (minX > maxX) return Rect(toParent.apply(Vec2::ZERO), Size::ZERO);
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Merges neighbouring slots that share a texture and blend mode into one call. Only neighbours can
// merge, since the slots must be painted in order: textures A, A, B, A make three calls. A skipped
// slot does not break a batch.
void SkeletonAnimation::draw(Canvas& canvas, const AffineTransform& world, std::uint8_t opacity) {
    vertices_.clear();
    indices_.clear();
    Texture2D* batchTexture = nullptr;
    BlendMode batchBlend = BlendMode::Normal;
    const Color3B tint = getColor();
    for (const Slot* slot : getSlots()) {
        const RegionAttachment* attachment = slot->getAttachment();
        const Color4F c = slot->getColor();
        if (!attachment || c.a <= 0 || opacity == 0) continue;
        const BlendMode blend = slot->getData().blend;
        if (attachment->getTexture() != batchTexture || blend != batchBlend) {
            // Must run before the batch variables change, as the collected triangles belong to the
            // old texture. The first time there is no texture and nothing is drawn.
            flush(canvas, batchTexture, batchBlend);
            batchTexture = attachment->getTexture();
            batchBlend = blend;
        }
        // Slot colours run from 0 to 1, tint and opacity from 0 to 255. A slot red of 0.5 under a
        // tint of 128 gives about 0.251, stored as 64.
        const Color4B color{toByte(c.r * tint.r / 255), toByte(c.g * tint.g / 255), toByte(c.b * tint.b / 255),
                            toByte(c.a * opacity / 255)};
        const auto corners = attachment->computeCorners(world.concat(slot->getBone().getWorldTransform()));
        const int first = int(vertices_.size());
        for (std::size_t i = 0; i < 4; ++i) vertices_.push_back({corners[i], color, attachment->getUVs()[i]});
        // Two triangles share the diagonal from corner 0 to corner 2. The second quad of a batch
        // starts at vertex 4 and adds 4, 5, 6 and 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
    }
    // The last batch has no following slot to trigger its flush.
    flush(canvas, batchTexture, batchBlend);
}

void SkeletonAnimation::flush(Canvas& canvas, Texture2D* texture, BlendMode blend) {
    if (texture && !indices_.empty())
        canvas.drawTriangles(texture, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()),
                             blend);
    // Emptied even when nothing was drawn, so the next batch's indices start from 0 again.
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
