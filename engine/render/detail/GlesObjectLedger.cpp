/*
 * Keeps a record per live texture name, holding its size and drawing properties, with running
 * totals beside it. `textureMade` must come first: setters on an unrecorded name do nothing, and
 * queries answer with defaults.
 */
#include "engine/render/detail/GlesObjectLedger.h"

namespace engine {

void GlesObjectLedger::textureMade(GLuint name, std::size_t bytes) {
    // Zero and names already recorded are left out of the totals: name 7 added with 4096 bytes,
    // then with 1024, still counts as one texture of 4096.
    if (!name || !textures_.emplace(name, Texture{bytes, {}}).second) return;
    ++counts_.textures;
    counts_.textureBytes += bytes;
}

void GlesObjectLedger::textureDeleted(GLuint name) {
    const auto found = textures_.find(name);
    if (found == textures_.end()) return;
    --counts_.textures;
    // Subtracts the recorded size, so it must run before the erase invalidates `found`.
    counts_.textureBytes -= found->second.bytes;
    textures_.erase(found);
}

void GlesObjectLedger::setUvMap(GLuint name, UvMap map) {
    if (const auto found = textures_.find(name); found != textures_.end()) found->second.uv = map;
}

GlesObjectLedger::UvMap GlesObjectLedger::uvMapOf(GLuint name) const {
    const auto found = textures_.find(name);
    return found != textures_.end() ? found->second.uv : UvMap{};
}

bool GlesObjectLedger::isNearest(GLuint name) const {
    const auto found = textures_.find(name);
    // An unrecorded name reads as false.
    return found != textures_.end() && found->second.nearest;
}

void GlesObjectLedger::setNearest(GLuint name, bool nearest) {
    if (const auto found = textures_.find(name); found != textures_.end()) found->second.nearest = nearest;
}

bool GlesObjectLedger::isOpaque(GLuint name) const {
    const auto found = textures_.find(name);
    return found != textures_.end() && found->second.opaque;
}

void GlesObjectLedger::setOpaque(GLuint name, bool opaque) {
    if (const auto found = textures_.find(name); found != textures_.end()) found->second.opaque = opaque;
}

}  // namespace engine
