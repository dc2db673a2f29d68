/*
 * A timed change to an absolute scale per axis; the single-scale create uses one end value for
 * both axes, and a clone takes the end values without the start.
 */
#pragma once
#include "engine/core/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleTo* create(double seconds, float scaleX, float scaleY);
    ScaleTo* clone() const override { return create(getDuration(), endX_, endY_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

}  // namespace engine
