#pragma once
#include <string_view>
#include <vector>

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Slot.h"

namespace engine {

class SkeletonData;

// The live pose of one character: bones parents first, slots in draw order.
// Knows nothing of nodes or drawing.
class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return *data_; }
    void setToSetupPose();
    void updateWorldTransform();

    Bone& getBone(int index) { return bones_[std::size_t(index)]; }
    Slot& getSlot(int index) { return slots_[std::size_t(index)]; }
    const std::vector<Bone>& getBones() const { return bones_; }
    const std::vector<Slot*>& getSlots() const { return drawOrder_; }
    // The first bone or slot of that exact name, or null.
    Bone* findBone(std::string_view name);
    Slot* findSlot(std::string_view name);

private:
    const SkeletonData* data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Slot*> drawOrder_;
};

}  // namespace engine
