/*
 * Runs actions against offered time: startWithTarget resets an action for a run, then each advance
 * reports the seconds it used, leaving the rest to the caller.
 */
#include "engine/core/Action.h"

#include <algorithm>

#include "engine/core/ActionInterval.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    stopped_ = false;
}

void Action::stop() { stopped_ = true; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

bool ActionInterval::initWithDuration(double seconds) {
    duration_ = std::max(0.0, seconds);
    return true;
}

double ActionInterval::advance(double dt) {
    if (done_) return 0;
    const double before = elapsed_;
    elapsed_ += dt;
    // With duration 1 and elapsed 0.9, a dt of 0.25 returns 0.1. Zero durations also end here,
    // before the division below.
    if (elapsed_ + kTimeEpsilon >= duration_) {
        elapsed_ = duration_;
        done_ = true;
        update(1.0f);
        return std::max(0.0, duration_ - before);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return dt;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

double ActionInstant::advance(double) {
    if (!done_) {
        // Set before execute, so a nested advance cannot run it twice.
        done_ = true;
        execute();
    }
    return 0;
}

}  // namespace engine
