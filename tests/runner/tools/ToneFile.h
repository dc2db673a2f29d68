#pragma once
// Small WAV files for the mixdown's tests: a constant level (so every sample of the mix can be
// predicted) or silence, 16-bit mono at 44100 Hz.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace tools_test {

inline void writeToneFile(const std::string& path, double seconds, float level) {
    const auto frames = std::uint32_t(seconds * 44100);
    auto put = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xff);
    };
    std::string wav = "RIFF";
    put(wav, 36 + frames * 2, 4);
    wav += "WAVEfmt ";
    put(wav, 16, 4);
    put(wav, 1, 2);
    put(wav, 1, 2);
    put(wav, 44100, 4);
    put(wav, 88200, 4);
    put(wav, 2, 2);
    put(wav, 16, 2);
    wav += "data";
    put(wav, frames * 2, 4);
    const auto sample = std::uint16_t(std::int16_t(level * 32767));
    for (std::uint32_t i = 0; i < frames; ++i) put(wav, sample, 2);
    std::ofstream(path, std::ios::binary) << wav;
}

// A mix read back: interleaved 16-bit stereo after the 44-byte header our writer puts first.
inline std::vector<std::int16_t> readMix(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> samples;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        samples.push_back(std::int16_t(std::uint8_t(bytes[i]) | (std::uint8_t(bytes[i + 1]) << 8)));
    return samples;
}

}  // namespace tools_test
