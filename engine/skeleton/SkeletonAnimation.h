#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Canvas.h"
#include "engine/core/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// A skeletal character in the scene graph. It advances its animation state
// every frame while it is in the running scene, and draws its slots' region
// attachments in draw order. Its content size stays zero; its bounding box
// is the box around its current pose's attachments.
class SkeletonAnimation : public Node {
public:
    // Retains the data; null data gives an empty node.
    static SkeletonAnimation* createWithData(SkeletonData* data);
    // Loads and creates; an empty node (already logged) when loading fails.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1);
    ~SkeletonAnimation() override;
    [[nodiscard]] bool init() override;

    // All of these are harmless on an empty node (null, nothing done).
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0);
    void clearTracks();
    void clearTrack(int track);
    AnimationState* getState() { return state_.get(); }
    SkeletonData* getSkeletonData() const { return data_.get(); }
    Skeleton* getSkeleton() { return skeleton_.get(); }
    Slot* findSlot(const std::string& name);
    const std::vector<Slot*>& getSlots() const;
    SkeletonAnimationClip* findAnimation(const std::string& name) const;
    // The data's animations in file order.
    const std::vector<SkeletonAnimationClip*>& animations() const;

    void update(float dt) override;
    // Box of every attachment of the current pose, in the parent's space; a
    // zero box at the node's position when nothing is attached.
    Rect getBoundingBox() const override;
    void draw(Canvas& canvas, const AffineTransform& world, std::uint8_t opacity) override;

protected:
    explicit SkeletonAnimation(SkeletonData* data);

private:
    // Setup pose, then the tracks, then world transforms: what draw and hit tests see.
    void refreshPose();
    void flush(Canvas& canvas, Texture2D* texture, BlendMode blend);

    RefPtr<SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
