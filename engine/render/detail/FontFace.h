#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/PixelImage.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace engine {

// One font at one size through FreeType, read from bytes in memory (which must outlive it):
// the line's metrics, the glyphs placed along a line (hinted advances, the 'kern' table's pair
// kerning for a font without OpenType positioning, each bitmap's top-left corner at whole pixels) and their coverage
// drawn into a picture.
class FontFace {
public:
    // Null, with the reason, when FreeType cannot read the font.
    static std::unique_ptr<FontFace> open(FT_Library library, const std::vector<std::uint8_t>& bytes, int pointSize,
                                          std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int ascent() const { return ascent_; }
    // From the highest ascender to the lowest descender; and the distance between baselines.
    int height() const { return height_; }
    int lineSkip() const { return lineSkip_; }

    // One line laid out, in pixels from the pen's start at the top of the line.
    struct Line {
        struct Placed {
            std::uint32_t glyph;
            int x, y;  // the bitmap's top-left corner
        };
        std::vector<Placed> glyphs;
        int width = 0;   // of the inked box, with the pen's end
        int height = 0;  // at least the font's height
        int left = 0;    // added to every x so nothing lies left of 0
        int top = 0;     // added to every y so nothing lies above 0
        // With a width to measure against: the characters whose box fits it, and that box's width.
        int fitCount = 0;
        int fitWidth = 0;
    };
    // The text's characters (UTF-32) on one line. `measureWidth` > 0 stops at the first character
    // reaching that width, as it counts what fits.
    Line layout(std::u32string_view text, int measureWidth = 0);
    // Ors each glyph's coverage into the alpha of `into` (Argb8888) at (x, y) plus its place,
    // cut to the picture.
    void draw(const Line& line, PixelImage& into, int x, int y);

private:
    struct Glyph {
        int left = 0, top = 0, width = 0, rows = 0;
        long advance = 0;  // 26.6
        std::vector<std::uint8_t> coverage;
    };
    explicit FontFace(FT_Face face) : face_(face) {}
    const Glyph& glyph(std::uint32_t index);

    FT_Face face_;
    int ascent_ = 0;
    int height_ = 0;
    int lineSkip_ = 0;
    bool legacyKerning_ = false;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
};

}  // namespace engine
