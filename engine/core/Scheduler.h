#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

// Keyed callbacks per target: every frame, at an interval, or once after a
// delay. Time is engine time in double precision. A callback scheduled during
// a frame first counts time in the next frame.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // interval 0 = every frame. A (target, key) pair that is already scheduled
    // keeps its pending entry and due time.
    void schedule(Callback callback, const void* target, const std::string& key, double interval, bool once,
                  double delay, bool paused, std::uint64_t frame);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;
    void update(double dt, std::uint64_t frame);
    std::size_t size() const;

private:
    struct Timer {
        Callback callback;
        const void* target;
        std::string key;
        double interval;
        double delay;
        double elapsed = 0;
        bool once;
        bool removed = false;
        std::uint64_t startFrame;
    };
    Timer* find(const std::string& key, const void* target) const;
    bool fire(Timer& timer, double dt);
    void compact();

    std::vector<Timer*> timers_;
    std::unordered_set<const void*> paused_;
    int iterating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
