/*
 * An instant action with no data of its own, so a clone is simply a new one.
 */
#pragma once
#include "engine/core/ActionInterval.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override { return create(); }
    void execute() override;
};

}  // namespace engine
