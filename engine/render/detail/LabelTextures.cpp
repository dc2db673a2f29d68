#include "engine/render/detail/LabelTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"

namespace engine {
namespace {

constexpr const char* kTag = "Renderer";
// Long enough to survive a label hidden for a moment, short enough that typed text does not pile up.
constexpr std::uint64_t kKeepFrames = 30;

int wrappedAlign(TextHAlignment alignment) {
    switch (alignment) {
        case TextHAlignment::CENTER: return TTF_WRAPPED_ALIGN_CENTER;
        case TextHAlignment::RIGHT: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextHAlignment::LEFT: break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

int wrapWidth(const Label& label) {
    const float width = label.getDimensions().width;
    return width > 0 ? static_cast<int>(width) : 0;
}

std::string cacheKey(const Label& label, const std::string& fontPath, int pointSize) {
    return fontPath + '\n' + std::to_string(pointSize) + '\n' + std::to_string(wrapWidth(label)) + '\n' +
           std::to_string(static_cast<int>(label.getHorizontalAlignment())) + '\n' + label.getString();
}

}  // namespace

LabelTextures::LabelTextures(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) logError(kTag, "cannot start the font library: %s", TTF_GetError());
}

LabelTextures::~LabelTextures() {
    for (auto& [key, text] : texts_)
        if (text.texture) SDL_DestroyTexture(text.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

const LabelTextures::Text& LabelTextures::textFor(const Label& label) {
    static const Text nothing;
    if (!ttfReady_) return nothing;
    const std::string fontPath = fontPathFor(label.getFontFile());
    if (fontPath.empty()) return nothing;
    const int pointSize = std::max(1, static_cast<int>(std::lround(label.getFontSize())));
    const std::string key = cacheKey(label, fontPath, pointSize);
    auto it = texts_.find(key);
    if (it == texts_.end()) it = texts_.emplace(key, render(label, fontPath, pointSize)).first;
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

LabelTextures::Text LabelTextures::render(const Label& label, const std::string& fontPath, int pointSize) {
    Text text;
    TTF_Font* font = fontFor(fontPath, pointSize);
    if (!font) return text;
    TTF_SetFontWrappedAlign(font, wrappedAlign(label.getHorizontalAlignment()));
    const SDL_Color white{255, 255, 255, 255};
    const auto wrap = static_cast<Uint32>(wrapWidth(label));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, label.getString().c_str(), white, wrap);
    if (!surface) return text;  // blank text has no width: nothing to draw
    text.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    text.width = surface->w;
    text.height = surface->h;
    SDL_FreeSurface(surface);
    if (text.texture) SDL_SetTextureScaleMode(text.texture, SDL_ScaleModeLinear);
    return text;
}

TTF_Font* LabelTextures::fontFor(const std::string& path, int pointSize) {
    const auto key = std::make_pair(path, pointSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    if (!font && reported_.insert(path).second)
        logWarning(kTag, "cannot open font '%s': %s", path.c_str(), TTF_GetError());
    fonts_[key] = font;
    return font;
}

std::string LabelTextures::fontPathFor(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty() && reported_.insert(file).second) logWarning(kTag, "cannot find font '%s'", file.c_str());
    return path;
}

}  // namespace engine
