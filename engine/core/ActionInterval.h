#pragma once
#include "engine/core/Action.h"

namespace engine {

// An action spread over its duration: subclasses implement `update(t)` with t
// going from 0 to 1. The last update is always exactly t = 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return done_; }
    virtual void update(float /*t*/) {}
    double getElapsed() const { return elapsed_; }

protected:
    [[nodiscard]] bool initWithDuration(double seconds);

private:
    double elapsed_ = 0;
    bool done_ = false;
};

// An action that happens at one instant: `execute` runs in the step that reaches it.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return done_; }
    virtual void execute() = 0;

private:
    bool done_ = false;
};

}  // namespace engine
