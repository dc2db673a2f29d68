#include "engine/render/detail/GlesObjectLedger.h"

namespace engine {

void GlesObjectLedger::textureMade(GLuint name, std::size_t bytes) {
    if (!name || !textureBytes_.emplace(name, bytes).second) return;
    ++counts_.textures;
    counts_.textureBytes += bytes;
}

void GlesObjectLedger::textureDeleted(GLuint name) {
    const auto found = textureBytes_.find(name);
    if (found == textureBytes_.end()) return;
    --counts_.textures;
    counts_.textureBytes -= found->second;
    textureBytes_.erase(found);
}

}  // namespace engine
