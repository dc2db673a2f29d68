#pragma once
#include "host/runner/DecodedSound.h"

namespace runner {

// One sound playing in the mixdown: where it is in its samples, how fast it moves through
// them (its pitch) and how loud each side is before the channel's volume.
struct MixdownVoice {
    unsigned id = 0;  // the effect's id; 0 for the music
    const DecodedSound* sound = nullptr;
    double position = 0;  // in frames of the sound
    double rate = 1;
    bool loop = false;
    bool paused = false;
    float gain = 1;
    float left = 1, right = 1;

    // Adds one output frame, scaled by `volume`; false once a non-looping sound has ended.
    bool mixInto(float* frame, float volume);
};

}  // namespace runner
