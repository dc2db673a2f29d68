/*
 * Supplies the label cache with its way to upload a picture and to destroy a texture.
 */
#include "engine/render/detail/GlesLabelTextures.h"

#include "engine/core/Label.h"
#include "engine/render/detail/GlesObjectLedger.h"
#include "engine/render/detail/GlesTexture.h"

namespace engine {

// Both callbacks capture the shared_ptr by reference and dereference it when called, so they
// follow a replaced ledger; the pointer itself must outlive them.
GlesLabelTextures::GlesLabelTextures(const std::shared_ptr<GlesObjectLedger>& ledger)
    : LabelTextureCache(
          [&ledger](const PixelImage& picture, const Label& label) {
              return GlesTexture::upload(picture, label.getString().c_str(), *ledger);
          },
          [&ledger](GLuint texture) { GlesTexture::destroy(texture, *ledger); }) {}

}  // namespace engine
