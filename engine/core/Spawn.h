#pragma once
#include <initializer_list>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

// Runs its actions side by side; done when the longest is done.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    bool isDone() const override;
    Spawn* clone() const override;

private:
    Spawn() = default;
    std::vector<FiniteTimeAction*> actions_;  // retained
};

}  // namespace engine
