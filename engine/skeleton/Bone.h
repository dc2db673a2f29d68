#pragma once
#include "engine/base/AffineTransform.h"
#include "engine/skeleton/BoneData.h"

namespace engine {

// A bone of a live skeleton: its local pose (setup plus animation) and the
// world transform it gives, which maps bone space to skeleton space.
class Bone {
public:
    Bone(const BoneData& data, const Bone* parent) : data_(&data), parent_(parent) { setToSetupPose(); }

    const BoneData& getData() const { return *data_; }
    const Bone* getParent() const { return parent_; }
    void setToSetupPose();

    void setPosition(float x, float y) { x_ = x, y_ = y; }
    float getX() const { return x_; }
    float getY() const { return y_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    void setScale(float scaleX, float scaleY) { scaleX_ = scaleX, scaleY_ = scaleY; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Needs the parent's world transform of this frame.
    void updateWorldTransform();
    const AffineTransform& getWorldTransform() const { return world_; }
    Vec2 getWorldPosition() const { return {world_.tx, world_.ty}; }
    // Direction of the bone's x axis in skeleton space, degrees counter-clockwise.
    float getWorldRotation() const;

private:
    const BoneData* data_;
    const Bone* parent_;
    float x_ = 0, y_ = 0, rotation_ = 0, scaleX_ = 1, scaleY_ = 1;
    AffineTransform world_;
};

}  // namespace engine
