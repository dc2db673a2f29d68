// The PNG encoder: what it writes is an ordinary PNG that SDL_image reads back to the same
// pixels, whatever 32-bit layout the picture came in and however many bands it came in.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/PngEncoder.h"

namespace {
using engine::PixelImage;
using engine::PngEncoder;

constexpr int kWidth = 37, kHeight = 23;  // odd sizes: no row happens to be aligned

// Every pixel a different colour and alpha, so a swapped channel or a shifted row shows.
std::uint32_t colourAt(int x, int y) {
    const auto r = std::uint32_t(x * 7 % 256), g = std::uint32_t(y * 11 % 256);
    const auto b = std::uint32_t((x + y) * 5 % 256), a = std::uint32_t(40 + (x * y) % 200);
    return a << 24 | r << 16 | g << 8 | b;
}

// The pattern in `format`, its rows `padding` bytes longer than the texels need.
struct Pattern {
    std::vector<std::uint8_t> bytes;
    engine::PixelImage picture;
};
Pattern pattern(PixelImage::Format format, int padding = 0) {
    const int pitch = kWidth * 4 + padding;
    Pattern made{std::vector<std::uint8_t>(std::size_t(pitch) * kHeight, 0xee),
                 PixelImage::borrow(nullptr, 0, 0, 0, format)};
    made.picture = PixelImage::borrow(made.bytes.data(), kWidth, kHeight, pitch, format);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t argb = colourAt(x, y);
            std::uint8_t* texel = made.picture.row(y) + x * 4;
            if (format == PixelImage::Format::Argb8888) {
                std::memcpy(texel, &argb, 4);
            } else {
                const std::uint8_t rgba[4] = {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb),
                                              std::uint8_t(argb >> 24)};
                std::memcpy(texel, rgba, 4);
            }
        }
    return made;
}

// The first pixel that differs, or "" when the decoded picture is the pattern (alpha opaque without it).
std::string firstDifference(const std::vector<std::uint8_t>& png, bool withAlpha) {
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1);
    if (!decoded) return std::string("not a PNG: ") + IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    std::string difference;
    if (argb->w != kWidth || argb->h != kHeight) difference = "size";
    for (int y = 0; y < kHeight && difference.empty(); ++y)
        for (int x = 0; x < kWidth && difference.empty(); ++x) {
            const std::uint32_t expected = withAlpha ? colourAt(x, y) : (colourAt(x, y) | 0xff000000u);
            if (static_cast<std::uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x] != expected)
                difference = "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    SDL_FreeSurface(argb);
    return difference;
}

struct LayoutCase {
    const char* name;
    PixelImage::Format format;
    bool withAlpha;
    int padding;
};

class PngEncoderLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PngEncoderLayoutTest, ReadsBackAsThePicture) {
    const Pattern made = pattern(GetParam().format, GetParam().padding);
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(PngEncoder::encode(&made.picture, GetParam().withAlpha, png, error)) << error;
    EXPECT_EQ(firstDifference(png, GetParam().withAlpha), "");
    EXPECT_EQ(png[25], GetParam().withAlpha ? 6 : 2);  // the header's colour type: RGBA or RGB
}

INSTANTIATE_TEST_SUITE_P(Layouts, PngEncoderLayoutTest,
                         ::testing::Values(LayoutCase{"argb_as_rgb", PixelImage::Format::Argb8888, false, 0},
                                           LayoutCase{"argb_with_alpha", PixelImage::Format::Argb8888, true, 0},
                                           LayoutCase{"argb_padded_rows", PixelImage::Format::Argb8888, true, 12},
                                           LayoutCase{"rgba_bytes_as_rgb", PixelImage::Format::Rgba32, false, 0},
                                           LayoutCase{"rgba_bytes_with_alpha", PixelImage::Format::Rgba32, true, 0},
                                           LayoutCase{"rgba_padded_rows", PixelImage::Format::Rgba32, true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture given in bands of rows (as the contact sheet is) is the same file as given whole.
TEST(PngEncoderTest, BandsMakeTheSameFileAsTheWholePicture) {
    const Pattern made = pattern(PixelImage::Format::Argb8888);
    std::vector<std::uint8_t> whole, banded;
    std::string error;
    ASSERT_TRUE(PngEncoder::encode(&made.picture, false, whole, error)) << error;
    PngEncoder png(kWidth, kHeight, false);
    const std::unique_ptr<PixelImage> band = PixelImage::create(kWidth, 10, PixelImage::Format::Argb8888);
    for (int first = 0; first < kHeight; first += 10) {
        const int rows = std::min(10, kHeight - first);
        for (int y = 0; y < rows; ++y) std::memcpy(band->row(y), made.picture.row(first + y), kWidth * 4);
        ASSERT_TRUE(png.addRows(band.get(), rows));
    }
    ASSERT_TRUE(png.finish(banded, error)) << error;
    EXPECT_EQ(banded, whole);
}

TEST(PngEncoderTest, RowsThatDoNotFitAreRefusedWithAReason) {
    const Pattern made = pattern(PixelImage::Format::Argb8888);
    const PixelImage* picture = &made.picture;
    std::vector<std::uint8_t> out;
    std::string error;

    PngEncoder narrower(kWidth - 1, kHeight, false);
    EXPECT_FALSE(narrower.addRows(picture, kHeight));
    EXPECT_FALSE(narrower.finish(out, error));
    EXPECT_EQ(error, "rows that do not fit the picture");

    PngEncoder taller(kWidth, kHeight + 1, false);
    EXPECT_TRUE(taller.addRows(picture, kHeight));
    EXPECT_FALSE(taller.finish(out, error));
    EXPECT_EQ(error, "the picture is missing rows");

    EXPECT_FALSE(PngEncoder::encode(nullptr, false, out, error));
    EXPECT_EQ(error, "no picture to save");
    EXPECT_TRUE(out.empty());
}

}  // namespace
