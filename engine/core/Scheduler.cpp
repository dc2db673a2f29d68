/*
 * Keeps timers as owned pointers in a vector and visits them in the order they were added.
 * Cancelling only marks a timer, and compact frees the marked ones once no update is running, so
 * callbacks can schedule and unschedule while the loop walks the vector. Pausing is kept apart, in
 * a set of targets, and so holds for all timers of a target at once.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Action.h"

namespace engine {

Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) const {
    for (Timer* t : timers_)
        if (!t->removed && t->target == target && t->key == key) return t;
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, const std::string& key, double interval, bool once,
                         double delay, bool paused, std::uint64_t frame) {
    if (find(key, target)) return;
    // This only adds: passing false does not resume a target that is already paused.
    if (paused) paused_.insert(target);
    timers_.push_back(new Timer{std::move(callback), target, key, interval, delay, 0, once, false, frame});
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* t = find(key, target)) {
        t->removed = true;
        dirty_ = true;
        if (!iterating_) compact();
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (Timer* t : timers_)
        if (t->target == target) t->removed = true;
    dirty_ = true;
    // The pause goes too; otherwise a later object at the same address would start out paused.
    paused_.erase(target);
    if (!iterating_) compact();
}

void Scheduler::unscheduleAll() {
    for (Timer* t : timers_) t->removed = true;
    dirty_ = true;
    paused_.clear();
    if (!iterating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const { return find(key, target) != nullptr; }

void Scheduler::pauseTarget(const void* target) { paused_.insert(target); }
void Scheduler::resumeTarget(const void* target) { paused_.erase(target); }
bool Scheduler::isTargetPaused(const void* target) const { return paused_.count(target) > 0; }

std::size_t Scheduler::size() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer* t) { return !t->removed; }));
}

// Returns true when the timer has run its course.
bool Scheduler::fire(Timer& timer, double dt) {
    timer.elapsed += dt;
    const double due = timer.once ? timer.delay : timer.interval;
    // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0 in double.
    if (timer.elapsed + Action::kTimeEpsilon < due) return false;
    const float elapsed = static_cast<float>(timer.interval > 0 || timer.once ? timer.elapsed : dt);
    if (timer.once) {
        timer.removed = true;  // before the call, so the callback may schedule the same key again
        dirty_ = true;
    } else {
        // The surplus carries over so the rate does not drift: with interval 0.5 and elapsed 0.6,
        // 0.1 remains. A timer fires at most once per update, however long the frame was.
        timer.elapsed = timer.interval > 0 ? timer.elapsed - timer.interval : 0;
    }
    // Timers are only marked while the scheduler iterates, never freed, so the
    // callback may unschedule anything, itself included.
    timer.callback(elapsed);
    return timer.once;
}

void Scheduler::update(double dt, std::uint64_t frame) {
    // A depth count, not a flag: an update called from within a callback must not free timers
    // under the outer loop.
    ++iterating_;
    // By index, because a callback may append timers and reallocate the vector, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i];
        if (t->removed || t->startFrame == frame || paused_.count(t->target)) continue;
        fire(*t, dt);
    }
    --iterating_;
    if (!iterating_) compact();
}

void Scheduler::compact() {
    if (!dirty_) return;
    dirty_ = false;
    // remove_if tests each element exactly once, so the delete in the predicate runs once per
    // marked timer.
    auto it = std::remove_if(timers_.begin(), timers_.end(), [](Timer* t) {
        if (!t->removed) return false;
        delete t;
        return true;
    });
    timers_.erase(it, timers_.end());
}

}  // namespace engine
