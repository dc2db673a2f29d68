/*
 * Gives the label cache its SDL upload and destroy steps; the renderer pointer is captured, so it
 * must outlive every upload.
 */
#include "engine/render/detail/LabelTextures.h"

#include <SDL.h>

#include "engine/render/SdlPixels.h"

namespace engine {

LabelTextures::LabelTextures(SDL_Renderer* renderer)
    : LabelTextureCache(
          [renderer](const PixelImage& picture, const Label&) {
              SDL_Surface* surface = SdlPixels::wrap(picture);
              SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
              // The texture has its own copy of the pixels by now.
              SDL_FreeSurface(surface);
              if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
              return texture;
          },
          [](SDL_Texture* texture) { SDL_DestroyTexture(texture); }) {}

}  // namespace engine
