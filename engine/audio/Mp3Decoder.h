#pragma once
#include <cstdint>
#include <span>

#include "engine/audio/DecodedSound.h"

namespace engine {

// MPEG audio (layers I to III) through libmpg123, fed from memory: no file, thread or device of
// its own, so the same code runs on the phone. A stream that breaks off or changes its rate or
// channels part-way keeps what came before; junk between frames is skipped as the library does.
class Mp3Decoder {
public:
    // Past this the rest of a stream is left out: a sound is held decoded in memory.
    static constexpr double kLongestSeconds = 600;

    static DecodedSound decode(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
