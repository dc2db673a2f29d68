/*
 * Moves a node to a fixed position.
 */
#pragma once
#include "engine/base/Geometry.h"
#include "engine/core/ActionInterval.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(double seconds, const Vec2& position);
    // Copies the end but not the start, which startWithTarget reads anew for the copy.
    MoveTo* clone() const override { return create(getDuration(), end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_;
    Vec2 end_;
};

}  // namespace engine
