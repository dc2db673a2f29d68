#pragma once
#include <cstdint>

#include "engine/core/Action.h"

namespace engine {

// Runs an action `times` times in a row (4294967295 works: the count is 64-bit
// and time is double). An action of no length repeats once per frame.
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, std::uint64_t times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    bool isDone() const override { return count_ >= times_; }
    Repeat* clone() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }
    std::uint64_t getCount() const { return count_; }

protected:
    Repeat() = default;
    FiniteTimeAction* inner_ = nullptr;  // retained
    std::uint64_t times_ = 1;
    std::uint64_t count_ = 0;
    bool innerStarted_ = false;
};

}  // namespace engine
