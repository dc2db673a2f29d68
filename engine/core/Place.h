/*
 * An instant action that holds the position given at creation; a clone is built from that same
 * position.
 */
#pragma once
#include "engine/base/Geometry.h"
#include "engine/core/ActionInterval.h"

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
