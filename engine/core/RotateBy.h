/*
 * A timed turn by a relative angle in degrees; clone and reverse pass on the duration and the
 * angle, not the start angle.
 */
#pragma once
#include "engine/core/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(double seconds, float degrees);
    RotateBy* clone() const override { return create(getDuration(), delta_); }
    RotateBy* reverse() const override { return create(getDuration(), -delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float start_ = 0;
    float delta_ = 0;
};

}  // namespace engine
