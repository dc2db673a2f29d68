#pragma once
#include <cstdint>
#include <span>

#include "engine/audio/DecodedSound.h"

namespace engine {

// A sound file's bytes to samples: WAV or MP3, told apart by content, not by name (a file named
// .mp3 may hold a WAV). The problems read as the log shows them after "cannot play PATH: ".
class SoundFileDecoder {
public:
    static DecodedSound decode(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
