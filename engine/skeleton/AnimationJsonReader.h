#pragma once
#include <memory>
#include <simdjson.h>
#include <string_view>
#include <vector>

#include "engine/skeleton/FieldOwner.h"
#include "engine/skeleton/Timeline.h"

namespace engine {

class SkeletonAnimationClip;
class SkeletonData;

// Reads one entry of a skeleton file's "animations": bone rotate, translate
// and scale timelines and slot attachment and colour timelines. Other
// timelines are not played, but their keys still count for the duration.
class AnimationJsonReader {
public:
    AnimationJsonReader(const SkeletonData& data, float scale) : data_(data), scale_(scale) {}
    std::unique_ptr<SkeletonAnimationClip> read(std::string_view name, simdjson::dom::object animation) const;

private:
    using element = simdjson::dom::element;
    using object = simdjson::dom::object;

    void readBoneTimelines(element bones, const FieldOwner& owner, std::vector<Timeline>& out, float& end) const;
    void readSlotTimelines(element slots, const FieldOwner& owner, std::vector<Timeline>& out, float& end) const;
    Timeline readCurveTimeline(Timeline::Property property, int target, element keys, const FieldOwner& owner) const;
    Timeline readAttachmentTimeline(int slot, element keys, const FieldOwner& owner) const;
    void readKeyValues(Timeline::Property property, object key, const FieldOwner& owner, float* values) const;

    const SkeletonData& data_;
    float scale_;
};

}  // namespace engine
