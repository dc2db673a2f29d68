/*
 * Wraps a callable as an instant action.
 */
#pragma once
#include <functional>

#include "engine/core/ActionInterval.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    // The function object is copied, so captured pointers in a clone still lead to the same
    // objects.
    CallFunc* clone() const override { return create(function_); }
    void execute() override;

private:
    std::function<void()> function_;
};

}  // namespace engine
