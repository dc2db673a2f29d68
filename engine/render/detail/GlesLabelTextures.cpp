#include "engine/render/detail/GlesLabelTextures.h"

#include <SDL.h>

#include "engine/render/detail/GlesTexture.h"
#include "engine/scene/Label.h"

namespace engine {
namespace {
// Long enough to survive a label hidden for a moment, short enough that typed text does not pile up.
constexpr std::uint64_t kKeepFrames = 30;
}  // namespace

GlesLabelTextures::~GlesLabelTextures() {
    for (auto& [key, text] : texts_) GlesTexture::destroy(text.texture);
}

const GlesLabelTextures::Text& GlesLabelTextures::textFor(const Label& label) {
    static const Text nothing;
    const std::string key = raster_.keyFor(label);
    if (key.empty()) return nothing;
    auto it = texts_.find(key);
    if (it == texts_.end()) it = texts_.emplace(key, render(label)).first;
    it->second.lastUsed = frame_;
    return it->second;
}

void GlesLabelTextures::endFrame() {
    ++frame_;
    std::erase_if(texts_, [this](auto& entry) {
        const Text& text = entry.second;
        if (text.lastUsed + kKeepFrames >= frame_) return false;
        GlesTexture::destroy(text.texture);
        return true;
    });
}

GlesLabelTextures::Text GlesLabelTextures::render(const Label& label) {
    Text text;
    SDL_Surface* surface = raster_.render(label);
    if (!surface) return text;  // blank text has no width: nothing to draw
    text.texture = GlesTexture::upload(surface, label.getString().c_str());
    text.width = surface->w;
    text.height = surface->h;
    SDL_FreeSurface(surface);
    return text;
}

}  // namespace engine
