/*
 * Builds a bone's skeleton-space transform from its local pose and its parent's transform; after a
 * pose change, update parents before children, or the children use stale values.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>

namespace engine {

void Bone::setToSetupPose() {
    x_ = data_->x;
    y_ = data_->y;
    rotation_ = data_->rotation;
    scaleX_ = data_->scaleX;
    scaleY_ = data_->scaleY;
}

void Bone::updateWorldTransform() {
    const double radians = double(rotation_) * M_PI / 180.0;
    const float cosR = float(std::cos(radians));
    const float sinR = float(std::sin(radians));
    // Translate, then rotate, then scale, in the parent's space.
    const AffineTransform local{cosR * scaleX_, sinR * scaleX_, -sinR * scaleY_, cosR * scaleY_, x_, y_};
    world_ = parent_ ? parent_->world_.concat(local) : local;
}

// The result lies within -180 to 180: an unscaled root turned by 270 reads -90.
float Bone::getWorldRotation() const { return float(std::atan2(world_.b, world_.a) * 180.0 / M_PI); }

}  // namespace engine
