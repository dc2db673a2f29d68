#pragma once
#include <GLES2/gl2.h>

#include "engine/render/detail/LabelTextureCache.h"

namespace engine {

// Labels' text as OpenGL ES 2 textures. After a lost context, `forget()` drops
// them and they are made again from the labels' texts.
class GlesLabelTextures : public LabelTextureCache<GLuint> {
public:
    GlesLabelTextures();
};

}  // namespace engine
