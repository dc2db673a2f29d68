#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

namespace engine {

// Writes pictures as PNG files without ever leaving a half-written file: the
// picture is encoded in memory (PngEncoder), written under a temporary name in
// the same folder and renamed into place. A failed save also removes an older file of
// that name, so nobody goes on using a stale picture.
class PngFile {
public:
    // withAlpha false writes 24-bit RGB. On failure returns false and says why in `error`.
    static bool save(const PixelImage* picture, const std::string& path, bool withAlpha, std::string& error);
    // A picture already encoded, written the same way.
    static bool write(const std::vector<std::uint8_t>& png, const std::string& path, std::string& error);
};

}  // namespace engine
