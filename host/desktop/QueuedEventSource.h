#pragma once
#include <deque>

#include "host/runner/EventSource.h"

namespace desktop {

// Events handed to the window in the order they were pushed, each at the next frame's look.
class QueuedEventSource : public runner::EventSource {
public:
    void push(const SDL_Event& event) { events_.push_back(event); }
    bool poll(SDL_Event& event) override {
        if (events_.empty()) return false;
        event = events_.front();
        events_.pop_front();
        return true;
    }
    bool empty() const { return events_.empty(); }

private:
    std::deque<SDL_Event> events_;
};

}  // namespace desktop
