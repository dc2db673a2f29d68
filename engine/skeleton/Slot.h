#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/skeleton/SlotData.h"

namespace engine {

class Bone;
class RegionAttachment;

// A slot of a live skeleton: what its bone shows, and in which colour.
// Animations set the colour each frame; the alpha the book sets is kept apart
// and multiplies the animated alpha, so a hidden part stays hidden whatever
// the animation keys say.
class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone) { setToSetupPose(); }

    const SlotData& getData() const { return *data_; }
    const std::string& getName() const { return data_->name; }
    Bone& getBone() const { return *bone_; }
    // Colour and attachment back to setup; the book's alpha stays.
    void setToSetupPose();

    // The colour as drawn: the animated colour with the book's alpha multiplied in.
    Color4F getColor() const { return {color_.r, color_.g, color_.b, color_.a * alpha_}; }
    const Color4F& getAnimatedColor() const { return color_; }
    void setAnimatedColor(const Color4F& color) { color_ = color; }
    // 0..1; values outside are clamped.
    void setAlpha(float alpha);
    float getAlpha() const { return alpha_; }

    const RegionAttachment* getAttachment() const { return attachment_; }
    void setAttachment(const RegionAttachment* attachment) { attachment_ = attachment; }

private:
    const SlotData* data_;
    Bone* bone_;
    Color4F color_;
    float alpha_ = 1;
    const RegionAttachment* attachment_ = nullptr;
};

}  // namespace engine
