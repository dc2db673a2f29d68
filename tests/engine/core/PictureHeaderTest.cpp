// A picture's declared size, read from its first bytes before anything decodes it, and the
// refusal of a picture larger than can be drawn.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/PictureHeader.h"
#include "engine/core/PictureSizeLimit.h"
#include "engine/core/Sprite.h"
#include "support/EngineTest.h"
#include "support/FileBytes.h"
#include "support/PngHeader.h"

using namespace engine;
using test_files::pngHeader;

namespace {

// Feeds hand-built PNG headers to PictureHeader::read() directly, then writes some to disk and
// loads them through Sprite::create(). The first suite fixes which bytes count as a PNG header and
// what size they declare; the second fixes which declared sizes a sprite accepts. pngHeader()
// supplies a well-formed start, which several refused cases then spoil in a single place.
struct HeaderCase {
    const char* what;
    std::string bytes;
    bool isPng;
    int width, height;
};

class PictureHeaderRead : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaderRead, GivesTheDeclaredSizeOfAPngOnly) {
    const HeaderCase& c = GetParam();
    PictureHeader header;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    ASSERT_EQ(PictureHeader::read(bytes, c.bytes.size(), header), c.isPng);
    // For refused bytes the table's 0, 0 only fills the fields; the header's contents are not
    // checked then.
    if (!c.isPng) return;
    EXPECT_EQ(header.width, c.width);
    EXPECT_EQ(header.height, c.height);
}

// Works on its own copy of the bytes. `at` must be below their size, since operator[] does not
// check it.
std::string withByte(std::string bytes, std::size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

// A PNG opens with 8 signature bytes, the chunk length at 8 to 11, its type at 12 to 15, the width
// at 16 to 19 and the height at 20 to 23. Cutting to 23 bytes thus loses the last byte of the
// height, and writing 12 at offset 11 contradicts the fixed length of 13. PNG caps a side at
// 0x7fffffff. The JPEG bytes need their explicit length of 24, because a string built without it
// would end at the first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Headers, PictureHeaderRead,
    ::testing::Values(
        HeaderCase{"small", pngHeader(40, 20), true, 40, 20},
        HeaderCase{"huge", pngHeader(60000, 60000), true, 60000, 60000},
        HeaderCase{"largest_png_side", pngHeader(0x7fffffff, 1), true, 0x7fffffff, 1},
        HeaderCase{"side_beyond_png", pngHeader(0x80000000u, 1), false, 0, 0},
        HeaderCase{"zero_width", pngHeader(0, 10), false, 0, 0},
        HeaderCase{"zero_height", pngHeader(10, 0), false, 0, 0},
        HeaderCase{"cut_before_the_height", pngHeader(40, 20).substr(0, 23), false, 0, 0},
        HeaderCase{"empty", std::string(), false, 0, 0},
        HeaderCase{"bad_signature", withByte(pngHeader(40, 20), 1, 'Q'), false, 0, 0},
        HeaderCase{"first_chunk_not_the_header", withByte(pngHeader(40, 20), 12, 'X'), false, 0, 0},
        HeaderCase{"header_chunk_of_another_length", withByte(pngHeader(40, 20), 11, 12), false, 0, 0},
        HeaderCase{
            "a_jpeg",
            std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xdb\x00\x43", 24),
            false, 0, 0}),
    [](const auto& info) { return std::string(info.param.what); });

struct SizeCase {
    int width, height;
    bool drawn;
};

class PictureSizeRefusal : public testing_support::EngineTest, public ::testing::WithParamInterface<SizeCase> {};

// A small file may declare a picture of gigabytes: beyond the limit it gives the empty sprite
// and one line naming the file and its size, before any decoder sizes a buffer by it.
TEST_P(PictureSizeRefusal, APictureBeyondTheLimitIsAnEmptySpriteAndOneLine) {
    const SizeCase& c = GetParam();
    const std::string file = tempDir() + "/declared.png";
    test_files::writeAll(file, pngHeader(c.width, c.height, std::string(64, '\0')));
    // Only lines logged by the create() below may count.
    logs->clear();
    Sprite* sprite = Sprite::create(file);
    ASSERT_NE(sprite, nullptr);
    if (c.drawn) {
        EXPECT_EQ(sprite->getContentSize(), Size(float(c.width), float(c.height)));
        EXPECT_TRUE(logs->lines().empty());
        return;
    }
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    ASSERT_EQ(logs->lines().size(), 1u);
    const std::string& line = logs->lines()[0].text;
    EXPECT_NE(line.find("declared.png"), std::string::npos) << line;
    EXPECT_NE(line.find(std::to_string(c.width) + " x " + std::to_string(c.height)), std::string::npos) << line;
}

// The limit itself is drawn, and one more on either side is refused even when the other side is 1,
// so each side is checked on its own and not just the area.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureSizeRefusal,
    ::testing::Values(SizeCase{60000, 60000, false}, SizeCase{20000, 20000, false},
                      SizeCase{PictureSizeLimit::kLargestSide + 1, 1, false},
                      SizeCase{1, PictureSizeLimit::kLargestSide + 1, false},
                      SizeCase{PictureSizeLimit::kLargestSide, PictureSizeLimit::kLargestSide, true},
                      SizeCase{2048, 1536, true}),
    [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
