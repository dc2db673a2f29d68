#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class Texture2D;

// Decodes a texture's picture (its file, or its PNG bytes when made from memory).
struct PictureFile {
    // The smallest rectangle of texels (right and bottom exclusive) holding every texel that is not
    // fully transparent; empty (right <= left) for an all-transparent picture.
    struct Bounds {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    // The picture in whatever format it was stored (alpha or none); null, with one log line, on failure.
    static SDL_Surface* decode(const Texture2D& texture);
    // RGBA bytes in memory order (SDL_PIXELFORMAT_RGBA32), straight alpha; null, with one log line, on
    // failure. Takes what a loader decoded ahead for the texture (waiting for it if need be), else
    // decodes now. `visible`: the picture's visible box.
    static SDL_Surface* decodeRgba(const Texture2D& texture);
    static SDL_Surface* decodeRgba(const Texture2D& texture, Bounds& visible);
    // The same from a file or PNG bytes, on any thread: the reason, not a log line, on failure.
    static SDL_Surface* decodeRgba(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
    // Any 32-bit surface; the whole picture when it has no alpha.
    static Bounds visibleBounds(SDL_Surface* picture);
};

}  // namespace engine
