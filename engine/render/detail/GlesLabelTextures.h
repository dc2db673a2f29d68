#pragma once
#include <GLES2/gl2.h>
#include <memory>

#include "engine/render/detail/LabelTextureCache.h"

namespace engine {

class GlesObjectLedger;

// Labels' text as OpenGL ES 2 textures, written down in the renderer's ledger (`ledger` is
// the renderer's own pointer, which a new context points at a new ledger). After a lost
// context, `forget()` drops them and they are made again from the labels' texts.
class GlesLabelTextures : public LabelTextureCache<GLuint> {
public:
    explicit GlesLabelTextures(const std::shared_ptr<GlesObjectLedger>& ledger);
};

}  // namespace engine
