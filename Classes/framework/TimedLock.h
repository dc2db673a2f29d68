#pragma once
// A lock that opens by itself: a node's running actions are the lock, so holding it for a
// while is a bare delay run on the node. The sky of several screens is such a node; the taps
// that share it (a flower, a squirrel, the title) are refused while any of them holds it.
#include "TapRule.h"

namespace engine {
class Node;
}

class TimedLock {
public:
    explicit TimedLock(engine::Node* holder = nullptr) : holder_(holder) {}

    // No hold is running (and there is a holder at all).
    bool isFree() const;
    // Drops any hold still running and holds for `seconds` from now.
    void hold(double seconds) const;
    // The tap guard: admitted while the lock is free.
    TapRule::Guard free() const;

private:
    engine::Node* holder_;
};
