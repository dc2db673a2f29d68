/*
 * Adds a voice's next frame to the output, interpolating between samples, and moves it on by its
 * rate.
 */
#include "host/runner/MixdownVoice.h"

#include <cmath>

namespace runner {

bool MixdownVoice::mixInto(float* frame, float volume) {
    const long frames = sound ? sound->frames() : 0;
    if (frames == 0) return false;
    // A paused voice stays alive and keeps its position.
    if (paused) return true;
    if (position >= double(frames)) {
        if (!loop) return false;
        // Keeps the overshoot, so a loop doesn't drift.
        position = std::fmod(position, double(frames));
    }
    // Linear interpolation between neighbouring frames, for pitches other than 1.
    const long index = long(position);
    const float fraction = float(position - double(index));
    // At position 1.25 this blends frames 1 and 2 by 0.25.
    const long next = index + 1 < frames ? index + 1 : (loop ? 0 : index);
    const float* a = &sound->samples[std::size_t(index) * 2];
    const float* b = &sound->samples[std::size_t(next) * 2];
    const float level = volume * gain;
    frame[0] += (a[0] + (b[0] - a[0]) * fraction) * level * left;
    frame[1] += (a[1] + (b[1] - a[1]) * fraction) * level * right;
    position += rate;
    return loop || position < double(frames);
}

}  // namespace runner
