#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class RegionAttachment;
class Skeleton;

// The keys of one property of one bone or slot. Keys are linear unless
// stepped (held until the next key). Before the first key the target keeps
// its setup pose; after the last it holds the last key.
class Timeline {
public:
    enum class Property { BoneRotate, BoneTranslate, BoneScale, SlotColor, SlotAttachment };

    Timeline(Property property, int target) : property_(property), target_(target) {}
    static int channelsOf(Property property);

    Property getProperty() const { return property_; }
    int getTarget() const { return target_; }
    // Keys come in time order; `values` holds channelsOf(property) numbers.
    void addKey(float time, const float* values, bool stepped);
    void addAttachmentKey(float time, const RegionAttachment* attachment);
    void reserveKeys(std::size_t count);
    std::size_t getKeyCount() const { return times_.size(); }
    float getLastKeyTime() const { return times_.empty() ? 0 : times_.back(); }

    // Rotate adds to the setup rotation, translate to the setup position,
    // scale multiplies the setup scale; colour and attachment replace.
    void apply(Skeleton& skeleton, float time) const;

private:
    // The last key at or before `time`, -1 before the first.
    int keyAtOrBefore(float time) const;
    void sample(int key, float time, float* out) const;

    Property property_;
    int target_;
    std::vector<float> times_;
    std::vector<float> values_;
    std::vector<std::uint8_t> stepped_;
    std::vector<const RegionAttachment*> attachments_;
};

}  // namespace engine
