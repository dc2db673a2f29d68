#include "engine/render/detail/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

namespace engine {
namespace {
constexpr int kBom = 0xFEFF, kSwappedBom = 0xFFFE;

int ceilPixels(FT_Pos value) { return static_cast<int>((value + 63) & -64) / 64; }
int floorPixels(FT_Pos value) { return static_cast<int>(value & -64) / 64; }

std::uint32_t bigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
           bytes[at + 3];
}

// FreeType reads a font's tables only when a glyph needs them, so a file cut short opens and then
// draws nothing. Whether every table the directory of a single font lists lies inside the file.
bool tablesInside(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12 || bigEndian32(bytes, 0) == FT_MAKE_TAG('t', 't', 'c', 'f')) return true;
    const std::size_t tables = std::size_t(bytes[4]) << 8 | bytes[5];
    if (bytes.size() < 12 + 16 * tables) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::uint64_t offset = bigEndian32(bytes, 12 + 16 * i + 8), length = bigEndian32(bytes, 12 + 16 * i + 12);
        if (offset + length > bytes.size()) return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<FontFace> FontFace::open(FT_Library library, const std::vector<std::uint8_t>& bytes, int pointSize,
                                         std::string& error) {
    FT_Face face = nullptr;
    FT_Error failed = FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face);
    if (failed) {
        error = FT_Error_String(failed) ? FT_Error_String(failed) : "not a font FreeType reads";
        return nullptr;
    }
    std::unique_ptr<FontFace> font(new FontFace(face));
    if (FT_IS_SFNT(face) && !tablesInside(bytes)) {
        error = "the file ends before its tables do";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        error = "not a scalable font";
        return nullptr;
    }
    // Points at 72 dots per inch: one point a pixel.
    if ((failed = FT_Set_Char_Size(face, 0, FT_F26Dot6(pointSize) * 64, 0, 0))) {
        error = FT_Error_String(failed) ? FT_Error_String(failed) : "cannot set the size";
        return nullptr;
    }
    const FT_Fixed scale = face->size->metrics.y_scale;
    font->ascent_ = ceilPixels(FT_MulFix(face->ascender, scale));
    font->height_ = ceilPixels(FT_MulFix(face->ascender - face->descender, scale));
    font->lineSkip_ = ceilPixels(FT_MulFix(face->height, scale));
    // Pair kerning of a font with OpenType positioning (GPOS) is a shaper's work, per script; such
    // fonts are set without it. The old 'kern' table applies to fonts that have nothing else.
    FT_ULong positioning = 0;
    font->legacyKerning_ = FT_HAS_KERNING(face) &&
                           FT_Load_Sfnt_Table(face, FT_MAKE_TAG('G', 'P', 'O', 'S'), 0, nullptr, &positioning) != 0;
    return font;
}

FontFace::~FontFace() { FT_Done_Face(face_); }

// Hinted outlines (FreeType's default) rendered as 8-bit coverage, kept per glyph.
const FontFace::Glyph& FontFace::glyph(std::uint32_t index) {
    auto found = glyphs_.find(index);
    if (found != glyphs_.end()) return found->second;
    Glyph glyph;
    if (!FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL)) {
        FT_GlyphSlot slot = face_->glyph;
        glyph.advance = slot->metrics.horiAdvance;
        if (!FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const FT_Bitmap& bitmap = slot->bitmap;
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            glyph.width = static_cast<int>(bitmap.width);
            glyph.rows = static_cast<int>(bitmap.rows);
            glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.rows));
            for (int y = 0; y < glyph.rows; ++y)
                std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch, glyph.width,
                            glyph.coverage.begin() + static_cast<std::ptrdiff_t>(y) * glyph.width);
        }
    }
    return glyphs_.emplace(index, std::move(glyph)).first->second;
}

// The pen moves in 26.6 fixed point by each glyph's hinted advance, plus the pair's kerning;
// a bitmap lands at the pen's whole pixel. The box starts as the font's height and the pen's
// origin and grows to hold every bitmap and the pen's end.
FontFace::Line FontFace::layout(std::u32string_view text, int measureWidth) {
    Line line;
    FT_Pos pen = 0;
    FT_UInt previous = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = height_;
    for (const char32_t c : text) {
        if (c == kBom || c == kSwappedBom) continue;
        const FT_UInt index = FT_Get_Char_Index(face_, c);
        if (legacyKerning_ && previous && index) {
            FT_Vector delta{};
            FT_Get_Kerning(face_, previous, index, FT_KERNING_UNFITTED, &delta);
            pen += delta.x;
        }
        previous = index;
        const Glyph& drawn = glyph(index);
        const int x = floorPixels(pen) + drawn.left;
        const int y = ascent_ - drawn.top;
        line.glyphs.push_back({index, x, y});
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + drawn.width);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y + drawn.rows);
        pen += drawn.advance;
        if (measureWidth > 0) {
            const int width = std::max(maxX, floorPixels(pen)) - minX;
            if (width <= measureWidth) {
                line.fitWidth = width;
                ++line.fitCount;
            }
            if (width >= measureWidth) break;
        }
    }
    maxX = std::max(maxX, floorPixels(pen));
    line.width = maxX - minX;
    line.height = maxY - minY;
    line.left = -minX;
    line.top = -minY;
    return line;
}

void FontFace::draw(const Line& line, PixelImage& into, int x, int y) {
    const int alpha = into.alphaByte();
    for (const Line::Placed& placed : line.glyphs) {
        const Glyph& drawn = glyph(placed.glyph);
        const int left = x + line.left + placed.x, top = y + line.top + placed.y;
        const int fromX = std::max(0, -left), toX = std::min(drawn.width, into.w - left);
        if (fromX >= toX) continue;  // wholly beside the picture
        for (int row = std::max(0, -top); row < drawn.rows && top + row < into.h; ++row) {
            const std::uint8_t* coverage = drawn.coverage.data() + static_cast<std::ptrdiff_t>(row) * drawn.width;
            std::uint8_t* texel = into.row(top + row) + static_cast<std::ptrdiff_t>(left + fromX) * 4 + alpha;
            for (int column = fromX; column < toX; ++column, texel += 4) *texel |= coverage[column];
        }
    }
}

}  // namespace engine
