#pragma once
#include <initializer_list>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

// Runs its actions one after another. Time a finished step did not use flows
// on to the next step in the same frame, and instant steps take effect in the
// frame that reaches them.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    bool isDone() const override { return current_ >= actions_.size(); }
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    Sequence() = default;
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
