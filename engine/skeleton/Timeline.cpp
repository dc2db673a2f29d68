/*
 * Stores keys in parallel arrays and poses one bone or slot from them. Applying a time first finds
 * the key in force, then either hands over its attachment or blends its numbers with the next
 * key's. Bone results are combined with the setup pose, not the current one, so repeated calls
 * don't accumulate.
 */
#include "engine/skeleton/Timeline.h"

#include <algorithm>

#include "engine/skeleton/Skeleton.h"

namespace engine {

int Timeline::channelsOf(Property property) {
    switch (property) {
        case Property::BoneRotate: return 1;
        case Property::BoneTranslate:
        case Property::BoneScale: return 2;
        case Property::SlotColor: return 4;
        case Property::SlotAttachment: return 0;
    }
    return 0;
}

void Timeline::addKey(float time, const float* values, bool stepped) {
    times_.push_back(time);
    // Values lie flat, so key k starts at k * channels; two-channel key 3 starts at 6.
    values_.insert(values_.end(), values, values + channelsOf(property_));
    stepped_.push_back(stepped);
}

void Timeline::addAttachmentKey(float time, const RegionAttachment* attachment) {
    times_.push_back(time);
    attachments_.push_back(attachment);
    stepped_.push_back(true);
}

void Timeline::reserveKeys(std::size_t count) {
    times_.reserve(count);
    stepped_.reserve(count);
    if (property_ == Property::SlotAttachment)
        attachments_.reserve(count);
    else
        values_.reserve(count * std::size_t(channelsOf(property_)));
}

// Needs ascending times. With keys at 0, 0.5, 0.5 and 1, time 0.5 gives index 2: the later
// duplicate wins.
int Timeline::keyAtOrBefore(float time) const {
    const auto after = std::upper_bound(times_.begin(), times_.end(), time);
    return int(after - times_.begin()) - 1;
}

// `key` must not be negative; apply() returns before that can happen.
void Timeline::sample(int key, float time, float* out) const {
    const int channels = channelsOf(property_);
    const float* from = &values_[std::size_t(key * channels)];
    const bool last = std::size_t(key) + 1 == times_.size();
    if (last || stepped_[std::size_t(key)]) {
        std::copy(from, from + channels, out);
        return;
    }
    const float* to = from + channels;
    const float span = times_[std::size_t(key) + 1] - times_[std::size_t(key)];
    // Keys 10 at 1 s and 20 at 3 s, sampled at 1.5 s, give t = 0.25 and 12.5.
    const float t = span > 0 ? (time - times_[std::size_t(key)]) / span : 1;
    for (int i = 0; i < channels; ++i) out[i] = from[i] + (to[i] - from[i]) * t;
}

void Timeline::apply(Skeleton& skeleton, float time) const {
    const int key = keyAtOrBefore(time);
    if (key < 0) return;
    if (property_ == Property::SlotAttachment) {
        skeleton.getSlot(target_).setAttachment(attachments_[std::size_t(key)]);
        return;
    }
    // Four is the widest channel count, used by colour.
    float v[4];
    sample(key, time, v);
    if (property_ == Property::SlotColor) {
        skeleton.getSlot(target_).setAnimatedColor({v[0], v[1], v[2], v[3]});
        return;
    }
    Bone& bone = skeleton.getBone(target_);
    const BoneData& setup = bone.getData();
    switch (property_) {
        case Property::BoneRotate: bone.setRotation(setup.rotation + v[0]); break;
        case Property::BoneTranslate: bone.setPosition(setup.x + v[0], setup.y + v[1]); break;
        case Property::BoneScale: bone.setScale(setup.scaleX * v[0], setup.scaleY * v[1]); break;
        default: break;
    }
}

}  // namespace engine
