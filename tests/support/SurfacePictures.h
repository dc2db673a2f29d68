#pragma once
// Tests read and write pictures as SDL surfaces (SDL_image loads, SDL fills); the engine's
// own type is PixelImage. These bridge the two for the test helpers.
#include <SDL.h>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/PngFile.h"
#include "engine/render/SdlPixels.h"

namespace testing_support {

// A surface for a helper that reads surfaces: the surface itself, or one over an engine
// picture's texels (valid while the picture is).
class AsSurface {
public:
    AsSurface(SDL_Surface* surface) : surface_(surface) {}
    AsSurface(const engine::PixelImage* picture)
        : surface_(picture ? engine::SdlPixels::wrap(*picture) : nullptr), owned_(true) {}
    ~AsSurface() {
        if (owned_) SDL_FreeSurface(surface_);
    }
    AsSurface(const AsSurface&) = delete;
    AsSurface& operator=(const AsSurface&) = delete;
    operator SDL_Surface*() const { return surface_; }
    SDL_Surface* operator->() const { return surface_; }

private:
    SDL_Surface* surface_;
    bool owned_ = false;
};

// A surface of any format encoded by the engine's PNG encoder.
inline bool encodePng(SDL_Surface* surface, bool withAlpha, std::vector<std::uint8_t>& out, std::string& error) {
    if (!surface) return engine::PngEncoder::encode(nullptr, withAlpha, out, error);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    const engine::PixelImage picture = engine::SdlPixels::view(argb);
    const bool encoded = engine::PngEncoder::encode(argb ? &picture : nullptr, withAlpha, out, error);
    SDL_FreeSurface(argb);
    return encoded;
}

inline bool savePng(SDL_Surface* surface, const std::string& path, bool withAlpha, std::string& error) {
    std::vector<std::uint8_t> png;
    return encodePng(surface, withAlpha, png, error) && engine::PngFile::write(png, path, error);
}

// A surface of its own holding a copy of the picture (the caller frees it).
inline SDL_Surface* copySurface(const engine::PixelImage* picture) {
    return picture ? engine::SdlPixels::copy(*picture) : nullptr;
}

}  // namespace testing_support
