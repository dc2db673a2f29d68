#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

namespace engine {

// Decodes a PNG from memory with libpng into straight RGBA, 8 bits a channel (palettes, grey,
// 16-bit channels and transparency chunks expanded as the file asks). libpng's errors come
// back as the reason, never on standard error; its warnings change nothing in the picture and
// are dropped. The caller checks the declared size first (PictureSizeLimit): libpng sizes its
// buffers by what the header declares.
class PngDecoder {
public:
    // Null, with the reason, when the bytes are not a whole, sound PNG.
    static std::unique_ptr<PixelImage> decode(const std::vector<std::uint8_t>& bytes, std::string& error);
};

}  // namespace engine
