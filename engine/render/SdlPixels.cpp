/*
 * Converts between SDL surfaces and the engine's pictures: `view` and `wrap` borrow the texels as
 * they lie, while `copy` goes through `wrap` to duplicate them.
 */
#include "engine/render/SdlPixels.h"

#include <SDL.h>

namespace engine {
namespace {
Uint32 sdlFormatOf(PixelImage::Format format) {
    return format == PixelImage::Format::Argb8888 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
}
}  // namespace

PixelImage SdlPixels::view(SDL_Surface* surface) {
    // A null surface gets format 0, matches neither test and comes out as the empty picture, like
    // an unsupported format.
    const Uint32 format = surface ? surface->format->format : 0;
    if (format == SDL_PIXELFORMAT_ARGB8888)
        return PixelImage::borrow(surface->pixels, surface->w, surface->h, surface->pitch,
                                  PixelImage::Format::Argb8888);
    if (format == SDL_PIXELFORMAT_RGBA32)
        return PixelImage::borrow(surface->pixels, surface->w, surface->h, surface->pitch, PixelImage::Format::Rgba32);
    return PixelImage::borrow(nullptr, 0, 0, 0, PixelImage::Format::Argb8888);
}

SDL_Surface* SdlPixels::wrap(const PixelImage& picture) {
    return SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels, picture.w, picture.h, 32, picture.pitch,
                                              sdlFormatOf(picture.format));
}

SDL_Surface* SdlPixels::copy(const PixelImage& picture) {
    SDL_Surface* borrowed = wrap(picture);
    SDL_Surface* owned = borrowed ? SDL_DuplicateSurface(borrowed) : nullptr;
    // Frees only the borrowed header, since the texels stay the picture's; SDL ignores a null
    // here, so a failed wrap needs no branch.
    SDL_FreeSurface(borrowed);
    return owned;
}

}  // namespace engine
