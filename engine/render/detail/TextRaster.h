#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/PixelImage.h"

typedef struct FT_LibraryRec_* FT_Library;

namespace engine {

class FontFace;
class Label;

// Renders labels' text with FreeType into pictures in memory, white on transparent so the
// drawing path tints it with the label's colour. Lines wrap at the label's width, at the last
// space or tab that fits (in the middle of a word that does not fit alone), and at each
// newline; each line is aligned in the picture, whose width is the wrap width for wrapped text.
// Keeps the fonts it opened; any drawing path uploads the pictures its own way.
class TextRaster {
public:
    TextRaster();
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // What the picture depends on (font, size, wrap width, alignment, text); empty when no font can draw it.
    std::string keyFor(const Label& label);
    // The text's picture (Argb8888); null for blank text or a missing font.
    std::unique_ptr<PixelImage> render(const Label& label);
    // Where the label's text breaks: each line's first character (bytes into the text), the first 0.
    std::vector<std::size_t> lineStarts(const Label& label);

private:
    FontFace* fontFor(const std::string& path, int pointSize);
    // The label's font at its size; null when it has none.
    FontFace* fontOf(const Label& label);
    std::string fontPathFor(const std::string& file);
    static int pointSizeOf(const Label& label);

    FT_Library library_ = nullptr;
    // A face reads its file's bytes as it draws: they stay while any size of it is open.
    std::map<std::string, std::vector<std::uint8_t>> fontFiles_;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> fonts_;
    std::set<std::string> reported_;
};

}  // namespace engine
