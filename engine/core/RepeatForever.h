/*
 * Wraps one finite action and never reports itself done, so whatever runs it has to stop it.
 */
#pragma once
#include "engine/core/Action.h"

namespace engine {

// Repeats until stopped.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    bool isDone() const override { return false; }
    // Huge but finite, so the difference of two such durations is 0, where two infinities would
    // give NaN.
    double getDuration() const override { return 1e300; }
    RepeatForever* clone() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    RepeatForever() = default;
    FiniteTimeAction* inner_ = nullptr;  // retained
    bool innerStarted_ = false;
};

}  // namespace engine
