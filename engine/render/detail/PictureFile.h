#pragma once

struct SDL_Surface;

namespace engine {

class Texture2D;

// Decodes a texture's picture (its file, or its PNG bytes when made from memory).
struct PictureFile {
    // RGBA bytes in memory order (SDL_PIXELFORMAT_RGBA32), straight alpha; null, with one log line, on failure.
    static SDL_Surface* decodeRgba(const Texture2D& texture);
};

}  // namespace engine
