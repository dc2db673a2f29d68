#pragma once
#include "engine/render/detail/LabelTextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Labels' text as textures of one SDL renderer, smoothed when scaled.
class LabelTextures : public LabelTextureCache<SDL_Texture*> {
public:
    explicit LabelTextures(SDL_Renderer* renderer);
};

}  // namespace engine
