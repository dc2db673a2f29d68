/*
 * A timed, relative change of scale with one factor per axis; copies are built from the factors,
 * not from the start scale.
 */
#pragma once
#include "engine/core/ActionInterval.h"

namespace engine {

// Multiplies the scale by the factors over the duration.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(double seconds, float factorX, float factorY);
    ScaleBy* clone() const override { return create(getDuration(), factorX_, factorY_); }
    // Reciprocals undo the factors: 2 and 4 become 0.5 and 0.25. This needs both factors to be
    // non-zero.
    ScaleBy* reverse() const override { return create(getDuration(), 1 / factorX_, 1 / factorY_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float startX_ = 1, startY_ = 1;
    float factorX_ = 1, factorY_ = 1;
};

}  // namespace engine
