#pragma once
#include <cstdint>
#include <span>

#include "engine/audio/DecodedSound.h"

namespace engine {

// RIFF/WAVE with integer PCM of 8, 16, 24 or 32 bits or 32-bit float, plain or in the extensible
// header. Mono stays mono; of more than two channels the first two are kept. A data chunk cut
// short by the end of the file gives the whole frames present.
class WavDecoder {
public:
    static bool recognises(std::span<const std::uint8_t> bytes);
    static DecodedSound decode(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
