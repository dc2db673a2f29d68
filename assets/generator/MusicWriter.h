#pragma once
// "music | file | seconds | bpm | notes": a looping tune encoded as MP3.

#include <string>

#include "GeneratorContext.h"

class MusicWriter {
public:
    static std::string write(const ManifestEntry& entry, const GeneratorContext& context);
};
