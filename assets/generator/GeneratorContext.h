#pragma once
// What every writer may look at: the whole manifest (a particle finds its texture's art there)
// and the output folder.

#include <filesystem>

#include "assets/manifest/Manifest.h"

struct GeneratorContext {
    const Manifest& manifest;
    std::filesystem::path outputDir;
};
