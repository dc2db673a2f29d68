#pragma once
#include <SDL_events.h>

namespace runner {

// Where the window's input comes from: SDL's queue in the program, a queue the test fills in
// the window tests (so no event depends on when the window manager maps the window).
class EventSource {
public:
    virtual ~EventSource() = default;
    // The next pending event into `event`; false when none is pending.
    virtual bool poll(SDL_Event& event) = 0;
};

// SDL's own event queue.
class SdlEventSource : public EventSource {
public:
    bool poll(SDL_Event& event) override { return SDL_PollEvent(&event) != 0; }
};

}  // namespace runner
