#include "engine/render/detail/TextRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Label.h"
#include "engine/render/detail/FontFace.h"

namespace engine {
namespace {

constexpr const char* kTag = "Renderer";

int wrapWidth(const Label& label) {
    const float width = label.getDimensions().width;
    // Truncates, so 120.9 wraps at 120. A width of 0 tells SDL_ttf to break only at newlines in
    // the text.
    return width > 0 ? static_cast<int>(width) : 0;
}

// The text's characters and, for each, where it starts in the UTF-8 bytes. A byte that begins
// no well-formed character stands for U+FFFD.
struct Characters {
    std::u32string text;
    std::vector<std::size_t> offsets;
};

Characters decodeUtf8(const std::string& bytes) {
    Characters out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool good = length > 0 && i + std::size_t(length) <= bytes.size();
        for (int k = 1; good && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + std::size_t(k)]);
            good = (next & 0xC0) == 0x80;
            c = c << 6 | (next & 0x3F);
        }
        out.offsets.push_back(i);
        out.text.push_back(good ? c : U'\uFFFD');
        i += good ? std::size_t(length) : 1;
    }
    out.offsets.push_back(bytes.size());
    return out;
}

bool isDelimiter(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Each line's first and end character. A line runs as far as its box fits the wrap width,
// then back to just after its last delimiter (if text remains); a newline ends a line and is
// not part of it. With no wrap width only newlines break.
std::vector<std::pair<std::size_t, std::size_t>> breakLines(FontFace& font, const std::u32string& text, int wrap) {
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        std::size_t end = text.size();
        // Measured to the text's end, past a newline: the count stops at the newline anyway.
        const std::u32string_view rest = std::u32string_view(text).substr(start);
        const int fits = wrap > 0 ? std::max(1, font.layout(rest, wrap).fitCount) : 0;
        std::size_t afterDelimiter = std::u32string::npos;
        int counted = 0;
        while (at < text.size()) {
            const char32_t c = text[at++];
            if (c == 0xFEFF || c == 0xFFFE) continue;
            ++counted;
            if (wrap > 0 ? isDelimiter(c) : c == '\n') {
                afterDelimiter = at;
                if (c == '\n' || c == '\r') {
                    end = at - 1;
                    break;
                }
            }
            if (counted == fits) break;
        }
        if (end == text.size()) {
            if (afterDelimiter != std::u32string::npos && at < text.size()) at = afterDelimiter;
            end = at;
        }
        lines.emplace_back(start, end);
    }
    if (lines.empty()) lines.emplace_back(0, 0);
    return lines;
}

}  // namespace

TextRaster::TextRaster() {
    if (FT_Error failed = FT_Init_FreeType(&library_)) {
        library_ = nullptr;
        logError(kTag, "cannot start the font library (FreeType error %d)", failed);
    }
}

TextRaster::~TextRaster() {
    fonts_.clear();
    if (library_) FT_Done_FreeType(library_);
}

int TextRaster::pointSizeOf(const Label& label) {
    // Rounds to the nearest whole size but not below 1: 12.5 gives 13, and 0.3 gives 1 rather than
    // 0.
    return std::max(1, static_cast<int>(std::lround(label.getFontSize())));
}

std::string TextRaster::keyFor(const Label& label) {
    if (!library_) return {};
    const std::string fontPath = fontPathFor(label.getFontFile());
    if (fontPath.empty()) return {};
    return fontPath + '\n' + std::to_string(pointSizeOf(label)) + '\n' + std::to_string(wrapWidth(label)) + '\n' +
           std::to_string(static_cast<int>(label.getHorizontalAlignment())) + '\n' + label.getString();
}

FontFace* TextRaster::fontOf(const Label& label) {
    const std::string fontPath = library_ ? fontPathFor(label.getFontFile()) : std::string();
    return fontPath.empty() ? nullptr : fontFor(fontPath, pointSizeOf(label));
}

std::vector<std::size_t> TextRaster::lineStarts(const Label& label) {
    FontFace* font = fontOf(label);
    if (!font) return {};
    const Characters characters = decodeUtf8(label.getString());
    std::vector<std::size_t> starts;
    for (const auto& [first, end] : breakLines(*font, characters.text, wrapWidth(label)))
        starts.push_back(characters.offsets[first]);
    return starts;
}

// A single line that was not cut keeps its own width when aligned left; every other text is
// as wide as the wrap width. The picture is as tall as the lines' spacing, the first line at
// least the whole text's box.
std::unique_ptr<PixelImage> TextRaster::render(const Label& label) {
    FontFace* font = fontOf(label);
    if (!font) return nullptr;
    const Characters characters = decodeUtf8(label.getString());
    const std::u32string& text = characters.text;
    const FontFace::Line whole = font->layout(text);
    if (whole.width == 0) return nullptr;  // blank text
    const int wrap = wrapWidth(label);
    std::vector<FontFace::Line> lines;
    for (const auto& [first, end] : breakLines(*font, text, wrap))
        lines.push_back(font->layout(std::u32string_view(text).substr(first, end - first)));
    const TextHAlignment alignment = label.getHorizontalAlignment();
    int width = whole.width;
    if (wrap == 0 && lines.size() > 1) {
        width = 0;
        for (const FontFace::Line& line : lines) width = std::max(width, line.width);
    } else if (wrap > 0) {
        width = lines.size() <= 1 && alignment == TextHAlignment::LEFT ? std::min(wrap, whole.width) : wrap;
    }
    const int skip = font->lineSkip();
    const int height = std::max(whole.height, skip) + skip * static_cast<int>(lines.size() - 1);
    // White where no glyph covers it, so a filtered edge blends towards the text's own colour.
    std::unique_ptr<PixelImage> picture = PixelImage::create(width, height, PixelImage::Format::Argb8888, 0x00FFFFFF);
    if (!picture) return nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const FontFace::Line& line = lines[i];
        const int offset = alignment == TextHAlignment::RIGHT    ? width - line.width
                           : alignment == TextHAlignment::CENTER ? width / 2 - line.width / 2
                                                                 : 0;
        font->draw(line, *picture, offset, static_cast<int>(i) * skip);
    }
    return picture;
}

FontFace* TextRaster::fontFor(const std::string& path, int pointSize) {
    const auto key = std::make_pair(path, pointSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    std::string error;
    auto file = fontFiles_.find(path);
    if (file == fontFiles_.end()) {
        std::vector<std::uint8_t> bytes;
        if (FileUtils::getInstance()->readFile(path, bytes, error))
            file = fontFiles_.emplace(path, std::move(bytes)).first;
    }
    std::unique_ptr<FontFace> font =
        file == fontFiles_.end() ? nullptr : FontFace::open(library_, file->second, pointSize, error);
    if (!font && reported_.insert(path).second)
        logWarning(kTag, "cannot open font '%s': %s", path.c_str(), error.c_str());
    return (fonts_[key] = std::move(font)).get();
}

std::string TextRaster::fontPathFor(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty() && reported_.insert(file).second) logWarning(kTag, "cannot find font '%s'", file.c_str());
    return path;
}

}  // namespace engine
