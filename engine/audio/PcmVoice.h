#pragma once
#include <cstdint>

#include "engine/audio/PcmSound.h"
#include "engine/audio/PcmStream.h"

namespace engine {

// One sound playing in the mixer: where it is in its frames, how fast it moves through them,
// and how loud each side is. The sound is decoded whole or decoded as it plays (a stream, whose
// frames are counted on across its loops). Mixing reads the sound only; it never allocates.
struct PcmVoice {
    const PcmSound* sound = nullptr;  // null, and no stream: the voice is free
    PcmStream* stream = nullptr;
    unsigned id = 0;
    double position = 0;  // in frames of the sound
    double step = 1;
    float left = 1, right = 1;
    bool loop = false;
    bool paused = false;

    bool active() const { return sound || stream; }
    // Adds `frames` stereo frames scaled by `volume` to `mix`; the voice frees itself when a
    // sound that does not loop has ended.
    void mixInto(float* mix, int frames, float volume);
    // Moves on by `frames` output frames unheard, as if they had been mixed (a paused voice
    // stays); a sound that does not loop and ends within them frees the voice.
    void skip(std::int64_t frames);

private:
    void mixStream(float* mix, int frames, float leftLevel, float rightLevel);
};

}  // namespace engine
