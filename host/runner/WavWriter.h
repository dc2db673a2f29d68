#pragma once
#include <string>
#include <vector>

namespace runner {

// Writes interleaved stereo floats as a 16-bit PCM RIFF/WAVE file, clipping at full scale.
class WavWriter {
public:
    static bool write(const std::string& path, const std::vector<float>& stereo, int rate, std::string& error);
};

}  // namespace runner
