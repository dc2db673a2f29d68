/*
 * An interval action with no update of its own: it just takes up time, so its reverse is a plain
 * clone.
 */
#pragma once
#include "engine/core/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double seconds);
    DelayTime* clone() const override { return create(getDuration()); }
    DelayTime* reverse() const override { return clone(); }
};

}  // namespace engine
