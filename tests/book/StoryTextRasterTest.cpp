// The story text as the engine rasters it: each page's paragraph, whole and while it is still
// being typed, keeps the picture size and the line breaks it had when SDL_ttf drew it (the
// label's box is the picture's size, so a pixel more moves the text on its bubble).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PageCatalog.h"
#include "TextView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Label.h"
#include "engine/render/detail/TextRaster.h"
#include "support/EngineTest.h"

namespace {

// The font the rows below were measured in (the book's story font was DejaVu Sans then).
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct StoryTextCase {
    int page;
    std::size_t typed;  // the first characters shown; 0: the whole paragraph
    int width, height;
    std::vector<std::size_t> lineStarts;
};

// Measured with SDL_ttf 2.20.1 (HarfBuzz shaping) before the engine drew text with FreeType.
const StoryTextCase kStoryTexts[] = {
    {0, 0, 520, 94, {0, 21}},
    {1, 0, 480, 282, {0, 20, 42, 64, 86, 113}},
    {2, 0, 500, 329, {0, 28, 46, 69, 89, 114, 136}},
    {3, 0, 500, 235, {0, 18, 40, 63, 85}},
    {4, 0, 550, 141, {0, 22, 45}},
    {5, 0, 420, 329, {0, 20, 39, 51, 64, 84, 103}},
    {6, 0, 480, 376, {0, 16, 41, 62, 82, 104, 126, 149}},
    {7, 0, 520, 141, {0, 19, 42}},
    // Typing: a word that no longer fits moves down whole, the line it left keeps its width.
    {5, 42, 420, 141, {0, 20, 39}},
    {6, 42, 480, 141, {0, 16, 41}},
    {7, 42, 520, 94, {0, 19}},
    // A single short line drawn left is only as wide as its text.
    {0, 3, 75, 47, {0}},
};

class StoryTextRasterTest : public testing_support::EngineTest, public ::testing::WithParamInterface<StoryTextCase> {};

TEST_P(StoryTextRasterTest, KeepsItsBoxAndLineBreaks) {
    const StoryTextCase& row = GetParam();
    const TextView::PageLayout layout = TextView::layoutOf(row.page);
    const std::string text = row.typed ? layout.paragraph.substr(0, row.typed) : layout.paragraph;
    engine::Label* label = engine::Label::createWithTTF(text, kFont, TextView::kFontSize, layout.labelBox,
                                                        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    engine::TextRaster raster;
    const std::unique_ptr<engine::PixelImage> picture = raster.render(*label);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, row.width);
    EXPECT_EQ(picture->h, row.height);
    EXPECT_EQ(raster.lineStarts(*label), row.lineStarts);
    engine::AutoreleasePool::instance().drain();
}

INSTANTIATE_TEST_SUITE_P(Pages, StoryTextRasterTest, ::testing::ValuesIn(kStoryTexts), [](const auto& info) {
    return "page" + std::to_string(info.param.page) +
           (info.param.typed ? "_typed" + std::to_string(info.param.typed) : "");
});

// Every page's table row is here, so a new page needs its row.
TEST(StoryTextRasterTable, HasEveryPage) {
    std::vector<bool> seen(PageCatalog::kPageCount, false);
    for (const StoryTextCase& row : kStoryTexts)
        if (!row.typed) seen.at(std::size_t(row.page)) = true;
    for (int page = 0; page < PageCatalog::kPageCount; ++page) EXPECT_TRUE(seen[std::size_t(page)]) << "page " << page;
}

}  // namespace
