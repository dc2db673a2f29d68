#pragma once
// "sound | file | seconds | cue words": a synthesized cue encoded as MP3.

#include <string>

#include "GeneratorContext.h"
#include "SampleBuffer.h"

class SoundWriter {
public:
    static std::string write(const ManifestEntry& entry, const GeneratorContext& context);
    // Encodes and writes; the error text, or empty.
    static std::string writeMp3(const SampleBuffer& audio, const std::filesystem::path& path);
};
