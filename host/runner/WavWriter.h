#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace runner {

// Writes interleaved 16-bit stereo samples as a PCM RIFF/WAVE file.
class WavWriter {
public:
    static bool write(const std::string& path, const std::vector<std::int16_t>& stereo, int rate, std::string& error);
};

}  // namespace runner
