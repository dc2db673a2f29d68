/*
 * Waits on SDL's performance counter until the next frame is due, then sets the following
 * deadline.
 */
#include "host/desktop/FramePacer.h"

#include <SDL.h>

namespace desktop {

FramePacer::FramePacer(double interval)
    : ticksPerFrame_(static_cast<std::uint64_t>(interval * static_cast<double>(SDL_GetPerformanceFrequency()))),
      due_(SDL_GetPerformanceCounter() + ticksPerFrame_) {}

void FramePacer::waitForNextFrame() {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    std::uint64_t now = SDL_GetPerformanceCounter();
    while (now < due_) {
        const std::uint64_t milliseconds = (due_ - now) * 1000 / frequency;
        // Sleeps a millisecond short, as SDL_Delay may oversleep; the loop spins through the rest.
        if (milliseconds > 1) SDL_Delay(static_cast<Uint32>(milliseconds - 1));
        now = SDL_GetPerformanceCounter();
    }
    // With 10 ticks per frame and 100 due, waking at 104 gives 110, but 125 gives 135.
    due_ = (now > due_ + ticksPerFrame_ ? now : due_) + ticksPerFrame_;
}

}  // namespace desktop
