// Stand-in pictures carry no file name unless the maker asks for captions.
#include <gtest/gtest.h>

#include <cairo.h>
#include <cstring>
#include <set>

#include "PictureWriter.h"

namespace {

struct PngReader {
    const std::vector<unsigned char>& bytes;
    std::size_t at = 0;
    static cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
        auto* self = static_cast<PngReader*>(closure);
        if (self->at + length > self->bytes.size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, self->bytes.data() + self->at, length);
        self->at += length;
        return CAIRO_STATUS_SUCCESS;
    }
};

// How many different pixel values the picture holds.
std::size_t coloursOf(const std::vector<unsigned char>& png) {
    PngReader reader{png};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(PngReader::read, &reader);
    std::set<std::uint32_t> colours;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
            colours.insert(row, row + cairo_image_surface_get_width(surface));
        }
    }
    cairo_surface_destroy(surface);
    return colours.size();
}

TEST(PictureCaption, OnlyAskedForCaptionsPrintTheFileName) {
    // The dimming layer is one colour all over: anything else on it is a caption.
    const ManifestEntry plain{1, "picture", "PopUp_Bg.png", {"300x120", "dim 0.55"}};
    std::string error;
    const auto clean = PictureWriter::render(plain, error, false);
    ASSERT_FALSE(clean.empty()) << error;
    EXPECT_EQ(coloursOf(clean), 1u);
    const auto captioned = PictureWriter::render(plain, error, true);
    ASSERT_FALSE(captioned.empty()) << error;
    EXPECT_GT(coloursOf(captioned), 2u);
}

}  // namespace
