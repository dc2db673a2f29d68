/*
 * Supplies the shared label cache with its GLES callbacks: one uploads a picture along with the
 * label's text, the other destroys a texture.
 */
#include "engine/render/detail/GlesLabelTextures.h"

#include "engine/render/detail/GlesTexture.h"
#include "engine/scene/Label.h"

namespace engine {

GlesLabelTextures::GlesLabelTextures()
    : LabelTextureCache([](SDL_Surface* picture,
                           const Label& label) { return GlesTexture::upload(picture, label.getString().c_str()); },
                        [](GLuint texture) { GlesTexture::destroy(texture); }) {}

}  // namespace engine
