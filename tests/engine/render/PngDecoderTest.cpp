// The engine's PNG decoder: every layout a PNG may store comes out as straight 8-bit RGBA,
// and a damaged file gives libpng's reason while nothing of libpng's reaches standard error.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/render/detail/PngDecoder.h"

namespace {
using engine::PixelImage;
using engine::PngDecoder;

// Every fixture has this size: writePng hands libpng kHeight row pointers, so `rows` needs that
// many entries, each long enough for kWidth texels in the declared layout.
constexpr int kWidth = 5, kHeight = 3;

// A PNG written by libpng itself: `rows` already in the layout the header declares.
std::vector<std::uint8_t> writePng(int colourType, int bitDepth, bool interlaced,
                                   const std::vector<std::vector<std::uint8_t>>& rows,
                                   const std::vector<png_color>& palette = {},
                                   const std::vector<png_byte>& transparency = {}) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Each block libpng produces is appended to `out`, which travels through libpng as its io
    // pointer.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, kWidth, kHeight, bitDepth, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency have to be set before png_write_info, which writes them ahead of
    // the image data. For a palette picture the transparency holds one alpha per entry from index
    // 0 on, and entries past its end stay opaque.
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!transparency.empty()) png_set_tRNS(png, info, transparency.data(), int(transparency.size()), nullptr);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    // The pointers borrow the storage of `rows`; libpng's signature wants them non-const, but
    // writing does not alter the rows.
    for (const auto& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
    // Whole rows are passed for interlaced pictures too: png_write_image goes over them once per
    // pass by itself.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::array<std::uint8_t, 4> rgbaAt(const PixelImage& picture, int x, int y) {
    const std::uint8_t* texel = picture.row(y) + x * 4;
    return {texel[0], texel[1], texel[2], texel[3]};
}

struct LayoutCase {
    const char* name;
    std::vector<std::uint8_t> png;
    std::array<std::uint8_t, 4> atTwoOne;  // the texel at (2, 1)
    bool hasAlpha;
};

// Texel (x, y) of every layout below encodes x and y so a shifted row or column shows.
std::vector<std::vector<std::uint8_t>> rowsOf(int channels, int bytesPerChannel,
                                              std::uint8_t (*value)(int x, int y, int channel)) {
    std::vector<std::vector<std::uint8_t>> rows(kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < channels; ++c)
                for (int b = 0; b < bytesPerChannel; ++b) rows[std::size_t(y)].push_back(b ? 0x77 : value(x, y, c));
    return rows;
}

// At (2, 1) the channels are 90, 93, 96 and 99, the numbers expected below. The largest value, 160
// + 20 + 9 = 189, still fits a byte, and within a channel no two texels share a value.
std::uint8_t colour(int x, int y, int channel) { return std::uint8_t(40 * x + 10 * y + 3 * channel); }

std::vector<LayoutCase> layouts() {
    const std::vector<png_color> palette = {{0, 0, 0}, {200, 100, 50}, {10, 20, 30}};
    std::vector<std::vector<std::uint8_t>> indexed(kHeight, std::vector<std::uint8_t>(kWidth, 2));
    // Only (2, 1) uses entry 1, with colour 200, 100, 50 and alpha 128; a texel fetched from
    // anywhere else would come out as the opaque 10, 20, 30.
    indexed[1][2] = 1;
    std::vector<std::vector<std::uint8_t>> bits(kHeight, std::vector<std::uint8_t>{0x20});  // 1 bit a texel: x = 2 set
    return {
        {"rgb", writePng(PNG_COLOR_TYPE_RGB, 8, false, rowsOf(3, 1, colour)), {90, 93, 96, 255}, false},
        {"rgba", writePng(PNG_COLOR_TYPE_RGB_ALPHA, 8, false, rowsOf(4, 1, colour)), {90, 93, 96, 99}, true},
        {"rgba_16_bit", writePng(PNG_COLOR_TYPE_RGB_ALPHA, 16, false, rowsOf(4, 2, colour)), {90, 93, 96, 99}, true},
        {"rgb_interlaced", writePng(PNG_COLOR_TYPE_RGB, 8, true, rowsOf(3, 1, colour)), {90, 93, 96, 255}, false},
        {"grey", writePng(PNG_COLOR_TYPE_GRAY, 8, false, rowsOf(1, 1, colour)), {90, 90, 90, 255}, false},
        {"grey_alpha", writePng(PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, rowsOf(2, 1, colour)), {90, 90, 90, 93}, true},
        {"grey_1_bit", writePng(PNG_COLOR_TYPE_GRAY, 1, false, bits), {255, 255, 255, 255}, false},
        {"palette_with_transparency",
         writePng(PNG_COLOR_TYPE_PALETTE, 8, false, indexed, palette, {255, 128}),
         {200, 100, 50, 128},
         true},
    };
}

class PngDecoderLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PngDecoderLayout, ComesOutAsStraightRgba) {
    std::string error;
    const std::unique_ptr<PixelImage> picture = PngDecoder::decode(GetParam().png, error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->w, kWidth);
    EXPECT_EQ(picture->h, kHeight);
    EXPECT_EQ(picture->format, PixelImage::Format::Rgba32);
    EXPECT_EQ(rgbaAt(*picture, 2, 1), GetParam().atTwoOne);
    EXPECT_EQ(picture->hasAlpha, GetParam().hasAlpha);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PngDecoderLayout, ::testing::ValuesIn(layouts()),
                         [](const auto& info) { return std::string(info.param.name); });

// What the process writes to standard error while `work` runs.
template <typename Work>
std::string standardErrorOf(Work work) {
    // Flushed before the switch so that earlier buffered output stays out of the capture, and
    // again after `work` so that its own output lands there and not in the restored stream.
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    const int saved = ::dup(2);
    ::dup2(::fileno(capture), 2);
    work();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string said;
    // The duplicated descriptor shares its file position with `capture`, which therefore stands at
    // the end of what was written.
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;) said.push_back(char(c));
    std::fclose(capture);
    return said;
}

struct DamageCase {
    const char* name;
    void (*damage)(std::vector<std::uint8_t>& png);
    const char* reason;
};

// The first image-data chunk's stored checksum, or its data.
std::size_t idatAt(const std::vector<std::uint8_t>& png) {
    // Chunks start after the 8-byte signature, and each takes 12 bytes besides its data: length,
    // type and checksum. The header chunk at 8 carries 13 bytes of data, so the next one starts at
    // 8 + 12 + 13 = 33. The offset returned is that of the length field; 0 means no such chunk,
    // since the signature occupies that place.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length =
            std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 | std::size_t(png[at + 2]) << 8 | png[at + 3];
        if (std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8) == "IDAT") return at;
        at += 12 + length;
    }
    return 0;
}

class PngDecoderDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PngDecoderDamage, GivesLibpngsReasonAndPrintsNothing) {
    std::vector<std::uint8_t> png = writePng(PNG_COLOR_TYPE_RGB_ALPHA, 8, false, rowsOf(4, 1, colour));
    // The damage functions compute their positions from this offset, so it must be a real one.
    ASSERT_NE(idatAt(png), 0u);
    GetParam().damage(png);
    std::string error;
    std::unique_ptr<PixelImage> picture;
    const std::string printed = standardErrorOf([&] { picture = PngDecoder::decode(png, error); });
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(error, GetParam().reason);
    EXPECT_EQ(printed, "");
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PngDecoderDamage,
    ::testing::Values(DamageCase{"checksum",
                                 [](std::vector<std::uint8_t>& png) {
                                     const std::size_t at = idatAt(png);
                                     const std::size_t length = std::size_t(png[at + 2]) << 8 | png[at + 3];
                                     // Past the length and type (8 bytes) and the data lies the
                                     // stored checksum; flipping bits in its first byte guarantees
                                     // a mismatch while the data stays intact.
                                     png[at + 8 + length] ^= 0x5a;
                                 },
                                 "IDAT: CRC error"},
                      DamageCase{"cut_in_the_data",
                                 [](std::vector<std::uint8_t>& png) { png.resize(idatAt(png) + 12); },
                                 "the file ends early"},
                      DamageCase{"not_a_png", [](std::vector<std::uint8_t>& png) { png[1] = 'X'; }, "not a PNG"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
