#pragma once

namespace engine {

// The play state of one sound in the recording backend, on a clock in seconds: it plays from its
// start until its length has passed, time spent paused does not count, and a looping sound plays
// until it is stopped. A sound of length 0 (a missing file) never plays. A paused sound that has
// not ended still counts as playing, as it does on the device.
class SimulatedPlayback {
public:
    SimulatedPlayback(double now, double lengthSeconds, bool loop);

    void pause(double now);
    void resume(double now);
    void stop() { stopped_ = true; }
    bool isPlaying(double now) const;
    bool isPaused() const { return paused_; }

private:
    double playedSeconds(double now) const;

    double length_;
    bool loop_;
    bool paused_ = false;
    bool stopped_ = false;
    double playedBeforePause_ = 0.0;
    double resumedAt_;
};

}  // namespace engine
