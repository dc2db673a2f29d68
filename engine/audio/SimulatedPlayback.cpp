/*
 * Works out played time from the clock readings it is given, banking it at each pause.
 */
#include "engine/audio/SimulatedPlayback.h"

namespace engine {

SimulatedPlayback::SimulatedPlayback(double now, double lengthSeconds, bool loop)
    : length_(lengthSeconds), loop_(loop), resumedAt_(now) {}

void SimulatedPlayback::pause(double now) {
    if (paused_) return;
    playedBeforePause_ = playedSeconds(now);
    paused_ = true;
}

void SimulatedPlayback::resume(double now) {
    if (!paused_) return;
    resumedAt_ = now;
    paused_ = false;
}

bool SimulatedPlayback::isPlaying(double now) const {
    if (stopped_ || length_ <= 0.0) return false;
    return loop_ || playedSeconds(now) < length_;
}

// Started at 10, paused at 12 and resumed at 20, a sound has played 2 + 1 = 3 seconds at 21.
double SimulatedPlayback::playedSeconds(double now) const {
    return paused_ ? playedBeforePause_ : playedBeforePause_ + (now - resumedAt_);
}

}  // namespace engine
