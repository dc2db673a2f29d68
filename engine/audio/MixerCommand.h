#pragma once
#include <cstdint>

#include "engine/audio/PcmSound.h"
#include "engine/audio/PcmStream.h"

namespace engine {

// One change the engine's thread asks of the mixer, stamped with the frame it belongs at (the
// engine's clock in frames at 44.1 kHz, whatever the output's rate). Plain data: it crosses
// threads by copy.
struct MixerCommand {
    enum class Kind : std::uint8_t {
        Play,      // voice, sound, step, left, right, gain, loop, id
        Stop,      // voice, id: only if that voice still plays that id
        StopAll,   // every effect
        PauseAll,  // every effect keeps its place
        ResumeAll,
        EffectsVolume,  // value
        PlayMusic,      // sound or stream, step, loop
        StopMusic,
        MusicVolume,  // value
    };

    Kind kind = Kind::StopAll;
    bool loop = false;
    std::uint16_t voice = 0;
    unsigned id = 0;
    const PcmSound* sound = nullptr;  // kept alive by the engine's side until the mixer is past it
    PcmStream* stream = nullptr;      // instead of a sound: one decoded as it plays, kept alike
    double step = 1;                  // frames of the sound per frame at 44.1 kHz: pitch times rate ratio
    float left = 1, right = 1, gain = 1;
    float value = 0;
    std::int64_t at = 0;
};

}  // namespace engine
