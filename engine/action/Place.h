/*
 * Puts the target at a fixed position in a single step, with no movement between.
 */
#pragma once
#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override { return create(position_); }
    void execute() override;

private:
    Vec2 position_;
};

}  // namespace engine
