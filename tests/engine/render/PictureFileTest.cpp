// The decoders' own door: whatever reaches them (a file, bytes in memory, on any loader thread)
// is checked against its header first.
#include <gtest/gtest.h>

#include <SDL.h>
#include <string>
#include <vector>

#include "engine/render/detail/PictureFile.h"
#include "support/FileBytes.h"
#include "support/PngHeader.h"
#include "support/TempFolder.h"

namespace {
using engine::PictureFile;
using test_files::pngHeader;

struct DecodeCase {
    const char* what;
    std::string bytes;
    const char* expected;  // in the reason given
};

class PictureFileRefusal : public ::testing::TestWithParam<DecodeCase> {
protected:
    TempFolder folder{"picture-file"};
};

TEST_P(PictureFileRefusal, RefusesBeforeDecodingFromMemoryOrFile) {
    const DecodeCase& c = GetParam();
    const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    std::string error;
    EXPECT_EQ(PictureFile::decodeRgba("memory.png", bytes, error), nullptr);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_NE(error.find("memory.png"), std::string::npos) << error;

    const std::string file = folder.file("file.png");
    test_files::writeAll(file, c.bytes);
    error.clear();
    EXPECT_EQ(PictureFile::decodeRgba(file, {}, error), nullptr);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_NE(error.find(file), std::string::npos) << error;
}

// Rows of zeros compress to almost nothing: the body a real oversized picture would have.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureFileRefusal,
    ::testing::Values(DecodeCase{"huge", pngHeader(60000, 60000, std::string(4096, '\0')), "60000 x 60000 pixels"},
                      DecodeCase{"wide", pngHeader(20000, 20000), "20000 x 20000 pixels"},
                      DecodeCase{"a_bitmap", std::string("BM") + std::string(60, '\0'), "not a PNG"},
                      DecodeCase{"cut_short", pngHeader(40, 20).substr(0, 20), "not a PNG"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PictureFile, APictureWithinTheLimitStillDecodes) {
    std::string error;
    const std::unique_ptr<engine::PixelImage> picture =
        PictureFile::decodeRgba(PB_TEST_DATA_DIR "/box_40x20.png", {}, error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->w, 40);
    EXPECT_EQ(picture->h, 20);
}

}  // namespace
