// Labels' text through FreeType: blank text draws nothing, newlines and the wrap width break
// lines (a word wider than the label is cut), and each line is aligned in the picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RenderTest.h"
#include "engine/core/Label.h"
#include "engine/render/detail/TextRaster.h"

namespace render_test {
namespace {
using engine::Label;
using engine::PixelImage;
using engine::TextHAlignment;

class TextRasterTest : public testing_support::EngineTest {
protected:
    std::unique_ptr<PixelImage> render(const std::string& text, float wrap, TextHAlignment alignment) {
        label =
            Label::createWithTTF(text, kFontFile, 20, engine::Size(wrap, 0), alignment, engine::TextVAlignment::TOP);
        return raster.render(*label);
    }
    // The first and last column with any ink.
    static std::pair<int, int> inkedColumns(const PixelImage& picture) {
        int first = picture.w, last = -1;
        for (int y = 0; y < picture.h; ++y)
            for (int x = 0; x < picture.w; ++x)
                if (picture.argbAt(x, y) >> 24) first = std::min(first, x), last = std::max(last, x);
        return {first, last};
    }
    engine::TextRaster raster;
    Label* label = nullptr;
};

TEST_F(TextRasterTest, BlankTextDrawsNothing) {
    EXPECT_EQ(render("", 0, TextHAlignment::LEFT), nullptr);
    EXPECT_NE(render(" ", 0, TextHAlignment::LEFT), nullptr);  // a space has its advance
}

TEST_F(TextRasterTest, NewlinesBreakAndTheWidestLineSetsTheWidth) {
    const std::unique_ptr<PixelImage> both = render("ab\nabcd", 0, TextHAlignment::LEFT);
    EXPECT_EQ(raster.lineStarts(*label), (std::vector<std::size_t>{0, 3}));
    const int twoLines = both->h;
    const std::unique_ptr<PixelImage> wide = render("abcd", 0, TextHAlignment::LEFT);
    EXPECT_EQ(both->w, wide->w);
    EXPECT_GT(twoLines, wide->h);
}

TEST_F(TextRasterTest, AWordWiderThanTheLabelIsCut) {
    const std::unique_ptr<PixelImage> picture = render("squirrel acorn", 40, TextHAlignment::LEFT);
    ASSERT_NE(picture, nullptr);
    const std::vector<std::size_t> starts = raster.lineStarts(*label);
    ASSERT_GT(starts.size(), 2u);
    EXPECT_NE(std::string("squirrel acorn").at(starts[1] - 1), ' ');  // inside "squirrel"
    EXPECT_EQ(picture->w, 40);
}

// A line shorter than the wrap width: left keeps its own width; centre and right take the wrap
// width and move the ink by half the room, and all of it.
TEST_F(TextRasterTest, LinesAreAlignedInTheWrapWidth) {
    const std::unique_ptr<PixelImage> left = render("Good night", 300, TextHAlignment::LEFT);
    const std::unique_ptr<PixelImage> centre = render("Good night", 300, TextHAlignment::CENTER);
    const std::unique_ptr<PixelImage> right = render("Good night", 300, TextHAlignment::RIGHT);
    ASSERT_TRUE(left && centre && right);
    EXPECT_LT(left->w, 300);
    EXPECT_EQ(centre->w, 300);
    EXPECT_EQ(right->w, 300);
    const int ink = inkedColumns(*left).first;
    EXPECT_EQ(inkedColumns(*centre).first, ink + 300 / 2 - left->w / 2);
    EXPECT_EQ(inkedColumns(*right).first, ink + 300 - left->w);
}

}  // namespace
}  // namespace render_test
