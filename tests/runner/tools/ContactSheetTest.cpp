// The contact sheet over several rows of tiles: each shot lands in its own tile, in order,
// the last row short, the gaps in the sheet's background, and a missing shot leaves its tile empty.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"
#include "host/runner/ContactSheet.h"
#include "support/SurfacePictures.h"

namespace {
using runner::ContactSheet;
namespace fs = std::filesystem;

constexpr std::uint32_t kBackground = 0xff303030;

std::uint32_t shotColour(int i) { return 0xff000000u | std::uint32_t(40 + i * 20) << 16 | std::uint32_t(200 - i * 15); }

class ContactSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pb-sheet-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // A plain 96 × 128 shot of one colour.
    std::string shot(int i) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 96, 128, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(picture, nullptr, shotColour(i));
        const std::string path = folder + "/shot" + std::to_string(i) + ".png";
        std::string error;
        EXPECT_TRUE(testing_support::savePng(picture, path, false, error)) << error;
        SDL_FreeSurface(picture);
        return path;
    }
    std::string folder;
};

std::uint32_t pixelAt(SDL_Surface* argb, int x, int y) {
    return static_cast<const std::uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x];
}

TEST_F(ContactSheetTest, EveryShotHasItsTileOverSeveralRows) {
    constexpr int kShots = 14;  // three rows of six, the last with two
    std::vector<ContactSheet::Tile> tiles;
    for (int i = 0; i < kShots; ++i) tiles.push_back({i == 9 ? folder + "/missing.png" : shot(i), "t"});
    const std::string sheetPath = folder + "/sheet.png";
    std::string error;
    ASSERT_TRUE(ContactSheet::write(tiles, "/nonexistent/font.ttf", sheetPath, error)) << error;

    SDL_Surface* loaded = IMG_Load(sheetPath.c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    SDL_Surface* sheet = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    using CS = ContactSheet;
    const int cell = CS::kTileHeight + CS::kLabelHeight + CS::kGap;
    EXPECT_EQ(sheet->w, CS::kGap + 6 * (CS::kTileWidth + CS::kGap));
    EXPECT_EQ(sheet->h, CS::kGap + 3 * cell);
    for (int i = 0; i < 18; ++i) {
        const int x = CS::kGap + i % 6 * (CS::kTileWidth + CS::kGap), y = CS::kGap + i / 6 * cell;
        const std::uint32_t expected = i < kShots && i != 9 ? shotColour(i) : kBackground;
        EXPECT_EQ(pixelAt(sheet, x + CS::kTileWidth / 2, y + CS::kTileHeight / 2), expected) << "tile " << i;
        EXPECT_EQ(pixelAt(sheet, x - 1, y + CS::kTileHeight / 2), kBackground) << "gap left of tile " << i;
    }
    EXPECT_EQ(pixelAt(sheet, CS::kGap + 1, 1), kBackground);             // the gap above the first row
    EXPECT_EQ(pixelAt(sheet, CS::kGap + 1, sheet->h - 1), kBackground);  // and below the last
    SDL_FreeSurface(sheet);
}

}  // namespace
