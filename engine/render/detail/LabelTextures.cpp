#include "engine/render/detail/LabelTextures.h"

#include <SDL.h>

#include "engine/scene/Label.h"

namespace engine {
namespace {

// Long enough to survive a label hidden for a moment, short enough that typed text does not pile up.
constexpr std::uint64_t kKeepFrames = 30;

}  // namespace

LabelTextures::LabelTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

LabelTextures::~LabelTextures() {
    for (auto& [key, text] : texts_)
        if (text.texture) SDL_DestroyTexture(text.texture);
}

const LabelTextures::Text& LabelTextures::textFor(const Label& label) {
    static const Text nothing;
    const std::string key = raster_.keyFor(label);
    if (key.empty()) return nothing;
    auto it = texts_.find(key);
    if (it == texts_.end()) it = texts_.emplace(key, render(label)).first;
    it->second.lastUsed = frame_;
    return it->second;
}

void LabelTextures::endFrame() {
    ++frame_;
    std::erase_if(texts_, [this](auto& entry) {
        const Text& text = entry.second;
        if (text.lastUsed + kKeepFrames >= frame_) return false;
        if (text.texture) SDL_DestroyTexture(text.texture);
        return true;
    });
}

LabelTextures::Text LabelTextures::render(const Label& label) {
    Text text;
    SDL_Surface* surface = raster_.render(label);
    if (!surface) return text;  // blank text has no width, or no font: nothing to draw
    text.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    text.width = surface->w;
    text.height = surface->h;
    SDL_FreeSurface(surface);
    if (text.texture) SDL_SetTextureScaleMode(text.texture, SDL_ScaleModeLinear);
    return text;
}

}  // namespace engine
