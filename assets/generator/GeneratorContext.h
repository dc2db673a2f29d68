#pragma once
// What every writer may look at: the whole manifest (a particle finds its texture's art there),
// the output folder, and whether pictures carry their file name as a caption.

#include <filesystem>

#include "assets/manifest/Manifest.h"

struct GeneratorContext {
    const Manifest& manifest;
    std::filesystem::path outputDir;
    // For a maker telling stand-in pictures apart on screen; the book's own set has none.
    bool captions = false;
};
