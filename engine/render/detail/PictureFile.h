#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

namespace engine {

class Texture2D;

// Decodes a texture's picture (its file, or its PNG bytes when made from memory).
struct PictureFile {
    // The smallest rectangle of texels (right and bottom exclusive) holding every texel that is not
    // fully transparent; empty (right <= left) for an all-transparent picture.
    struct Bounds {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    // RGBA bytes in memory order (PixelImage::Format::Rgba32), straight alpha; null, with one log
    // line naming the file, on failure. Takes what a loader decoded ahead for the texture (waiting
    // for it if need be), else decodes now. `visible`: the picture's visible box.
    static std::unique_ptr<PixelImage> decodeRgba(const Texture2D& texture);
    static std::unique_ptr<PixelImage> decodeRgba(const Texture2D& texture, Bounds& visible);
    // The same from a file or PNG bytes, on any thread: the reason, not a log line, on failure.
    static std::unique_ptr<PixelImage> decodeRgba(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                                  std::string& error);
    // The whole picture when it has no alpha.
    static Bounds visibleBounds(const PixelImage& picture);
};

}  // namespace engine
