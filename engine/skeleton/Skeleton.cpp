/*
 * Turns shared skeleton data into a posable set of bones and slots. Building runs in data order,
 * and callers that alter bones afterwards must run updateWorldTransform before reading world
 * transforms.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/skeleton/SkeletonData.h"

namespace engine {

Skeleton::Skeleton(const SkeletonData& data) : data_(&data) {
    // Reserved up front: bones point at their parents and slots at their bones.
    bones_.reserve(data.getBones().size());
    // A parent must precede its children in the data, because its address is taken here from the
    // bones already built.
    for (const BoneData& bone : data.getBones())
        bones_.emplace_back(bone, bone.parent >= 0 ? &bones_[std::size_t(bone.parent)] : nullptr);
    slots_.reserve(data.getSlots().size());
    for (const SlotData& slot : data.getSlots()) slots_.emplace_back(slot, bones_[std::size_t(slot.bone)]);
    for (Slot& slot : slots_) drawOrder_.push_back(&slot);
    updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    for (Bone& bone : bones_) bone.setToSetupPose();
    for (Slot& slot : slots_) slot.setToSetupPose();
}

void Skeleton::updateWorldTransform() {
    // One pass is enough: a parent's world transform is refreshed before its children use it.
    for (Bone& bone : bones_) bone.updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) {
    for (Bone& bone : bones_)
        if (bone.getData().name == name) return &bone;
    return nullptr;
}

Slot* Skeleton::findSlot(std::string_view name) {
    for (Slot& slot : slots_)
        if (slot.getName() == name) return &slot;
    return nullptr;
}

}  // namespace engine
