#pragma once
#include "engine/core/ActionInterval.h"

namespace engine {

// Turns to an absolute angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(double seconds, float degrees);
    RotateTo* clone() const override { return create(getDuration(), end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float start_ = 0;
    float end_ = 0;
    float diff_ = 0;
};

}  // namespace engine
