#pragma once
// Reads a 16-bit PCM WAV file (what espeak-ng writes) into a buffer at our sample rate.

#include <filesystem>
#include <optional>
#include <vector>

#include "SampleBuffer.h"

class WavReader {
public:
    static std::optional<SampleBuffer> read(const std::filesystem::path& path);
    static std::optional<SampleBuffer> parse(const std::vector<unsigned char>& bytes);
};
