/*
 * Resets the animated state from setup data and bounds the separate alpha.
 */
#include "engine/skeleton/Slot.h"

#include <algorithm>

namespace engine {

void Slot::setToSetupPose() {
    color_ = data_->color;
    attachment_ = data_->attachment;
}

void Slot::setAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

}  // namespace engine
