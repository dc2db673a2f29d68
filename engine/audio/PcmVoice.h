#pragma once
#include <cstdint>

#include "engine/audio/PcmSound.h"

namespace engine {

// One sound playing in the mixer: where it is in its frames, how fast it moves through them,
// and how loud each side is. Mixing reads the sound only; it never allocates.
struct PcmVoice {
    const PcmSound* sound = nullptr;  // null: the voice is free
    unsigned id = 0;
    double position = 0;  // in frames of the sound
    double step = 1;
    float left = 1, right = 1;
    bool loop = false;
    bool paused = false;

    bool active() const { return sound != nullptr; }
    // Adds `frames` stereo frames scaled by `volume` to `mix`; the voice frees itself when a
    // sound that does not loop has ended.
    void mixInto(float* mix, int frames, float volume);
    // Moves on by `frames` output frames unheard, as if they had been mixed (a paused voice
    // stays); a sound that does not loop and ends within them frees the voice.
    void skip(std::int64_t frames);
};

}  // namespace engine
