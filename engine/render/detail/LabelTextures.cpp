/*
 * Gives the label cache its two steps for an SDL renderer: making a texture from a rendered
 * surface, and destroying it when it is dropped.
 */
#include "engine/render/detail/LabelTextures.h"

namespace engine {

LabelTextures::LabelTextures(SDL_Renderer* renderer)
    : LabelTextureCache(
          [renderer](SDL_Surface* picture, const Label&) {
              SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
              if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
              return texture;
          },
          [](SDL_Texture* texture) { SDL_DestroyTexture(texture); }) {}

}  // namespace engine
