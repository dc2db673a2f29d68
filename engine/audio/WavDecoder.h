#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/DecodedSound.h"

namespace engine {

// RIFF/WAVE with integer PCM of 8, 16, 24 or 32 bits or 32-bit float, plain or in the extensible
// header. Mono stays mono; of more than two channels the first two are kept. A data chunk cut
// short by the end of the file gives the whole frames present.
class WavDecoder {
public:
    // Where a file's samples are and how to read them, from its headers.
    struct Layout {
        std::string problem;  // why it cannot play; empty when it can
        int channels = 0;     // as played: 1 or 2
        int sampleRate = 0;
        std::size_t dataOffset = 0;  // where the data chunk's bytes begin
        std::size_t dataBytes = 0;   // as the chunk's header gives them
        std::size_t frameBytes = 0;  // one frame of the file, every channel
        std::uint16_t tag = 0;       // integer or float PCM
        int bits = 0;
    };

    static bool recognises(std::span<const std::uint8_t> bytes);
    static DecodedSound decode(std::span<const std::uint8_t> bytes);
    // From the file or its start, as far as the data chunk's header.
    static Layout layout(std::span<const std::uint8_t> bytes);
    // `count` whole frames of the file's data to `count * channels` samples.
    static void convert(const Layout& layout, const std::uint8_t* frames, std::size_t count, std::int16_t* out);
};

}  // namespace engine
