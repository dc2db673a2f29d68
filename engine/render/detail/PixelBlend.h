#pragma once
#include <cstdint>

namespace engine {

// Normal alpha blending of one row of ARGB8888 pixels over another, the source's alpha scaled
// by an opacity: the software path's most common copy, done four pixels at a time (SDL's own
// blitter for it takes one or two, and one when an opacity is applied).
class PixelBlend {
public:
    static void blendRow(const std::uint32_t* source, std::uint32_t* target, int count, std::uint8_t opacity);
};

}  // namespace engine
