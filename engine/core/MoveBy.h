/*
 * Moves a node by an offset from wherever it stands when the action starts.
 */
#pragma once
#include "engine/base/Geometry.h"
#include "engine/core/ActionInterval.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(double seconds, const Vec2& delta);
    MoveBy* clone() const override { return create(getDuration(), delta_); }
    // Undoes the offset, not the path: it too begins where the node then stands.
    MoveBy* reverse() const override { return create(getDuration(), -delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_;
    Vec2 delta_;
};

}  // namespace engine
