#include "engine/render/detail/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"

namespace engine {
namespace {

constexpr const char* kTag = "Renderer";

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

}  // namespace

TextRaster::TextRaster() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) logError(kTag, "cannot start the font library: %s", TTF_GetError());
}

TextRaster::~TextRaster() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

int TextRaster::pointSizeOf(const Label& label) {
    return std::max(1, static_cast<int>(std::lround(label.getFontSize())));
}

std::string TextRaster::keyFor(const Label& label) {
    if (!ttfReady_) return {};
    const std::string fontPath = fontPathFor(label.getFontFile());
    if (fontPath.empty()) return {};
    return fontPath + '\n' + std::to_string(pointSizeOf(label)) + '\n' + std::to_string(wrapWidth(label)) + '\n' +
           std::to_string(static_cast<int>(label.getHorizontalAlignment())) + '\n' + label.getString();
}

SDL_Surface* TextRaster::render(const Label& label) {
    if (!ttfReady_) return nullptr;
    const std::string fontPath = fontPathFor(label.getFontFile());
    TTF_Font* font = fontPath.empty() ? nullptr : fontFor(fontPath, pointSizeOf(label));
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, wrappedAlign(label.getHorizontalAlignment()));
    const SDL_Color white{255, 255, 255, 255};
    const auto wrap = static_cast<Uint32>(wrapWidth(label));
    return TTF_RenderUTF8_Blended_Wrapped(font, label.getString().c_str(), white, wrap);
}

TTF_Font* TextRaster::fontFor(const std::string& path, int pointSize) {
    const auto key = std::make_pair(path, pointSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = openFont(path, pointSize);
    if (!font && reported_.insert(path).second)
        logWarning(kTag, "cannot open font '%s': %s", path.c_str(), TTF_GetError());
    fonts_[key] = font;
    return font;
}

TTF_Font* TextRaster::openFont(const std::string& path, int pointSize) {
    auto file = fontFiles_.find(path);
    if (file == fontFiles_.end()) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!FileUtils::getInstance()->readFile(path, bytes, error)) {
            TTF_SetError("%s", error.c_str());
            return nullptr;
        }
        file = fontFiles_.emplace(path, std::move(bytes)).first;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size()));
    return stream ? TTF_OpenFontRW(stream, 1, pointSize) : nullptr;
}

std::string TextRaster::fontPathFor(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty() && reported_.insert(file).second) logWarning(kTag, "cannot find font '%s'", file.c_str());
    return path;
}

}  // namespace engine
