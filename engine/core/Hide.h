/*
 * An instant action that adds no state, so a clone is simply a new one.
 */
#pragma once
#include "engine/core/ActionInterval.h"

namespace engine {

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }
    void execute() override;
};

}  // namespace engine
