#pragma once
#include "engine/render/PixelImage.h"

struct SDL_Surface;

namespace engine {

// Pictures between the engine and SDL (the desktop's software renderer, the tools, tests),
// without copying texels: each side borrows the other's.
struct SdlPixels {
    // The surface's texels as a picture; it must be 32-bit ARGB8888 or RGBA32 (else w is 0).
    static PixelImage view(SDL_Surface* surface);
    // A surface over the picture's texels, which must outlive it (the caller frees it); null on failure.
    static SDL_Surface* wrap(const PixelImage& picture);
    // A surface of its own, a copy of the picture (the caller frees it); null on failure.
    static SDL_Surface* copy(const PixelImage& picture);
};

}  // namespace engine
