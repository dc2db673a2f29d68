/*
 * Decodes a PNG held in memory by letting libpng pull bytes through a read callback and write its
 * rows straight into the new picture. The header step sets up the expansion to four bytes a pixel,
 * the picture is then allocated, and the row step fills it. Each step is a function with its own
 * setjmp and plain locals, and both leave their error text in the Source that decode() owns.
 */
#include "engine/render/detail/PngDecoder.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

namespace engine {
namespace {

// What libpng reads from and where its error goes. libpng reports an error by a long jump back
// to the setjmp of the function that called it; no object with a destructor lives in between.
struct Source {
    const std::vector<std::uint8_t>* bytes = nullptr;
    std::size_t offset = 0;
    // An empty string means that libpng has reported nothing; decode() relies on this to add its
    // own reason.
    char error[256] = {};
};

void onError(png_structp png, png_const_charp message) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    // At most 255 characters are copied, so the last byte of the zeroed buffer still ends the
    // string.
    std::strncpy(source->error, message ? message : "unknown error", sizeof source->error - 1);
    // libpng does not allow an error handler to return.
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void onRead(png_structp png, png_bytep data, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // Compares with what is left rather than adding to the offset, so a huge length cannot
    // overflow: after 90 of 100 bytes, a request for 20 exceeds the 10 left.
    if (length > source->bytes->size() - source->offset) png_error(png, "the file ends early");
    std::memcpy(data, source->bytes->data() + source->offset, length);
    source->offset += length;
}

// The header read and every expansion to 8-bit RGBA set; the picture's size and whether it
// has alpha. False (the reason in the source) on an error.
bool readHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height, bool& hasAlpha) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    const png_byte colour = png_get_color_type(png, info);
    // A palette, grey or RGB picture has no alpha channel but may carry transparency in a tRNS
    // chunk, which the expansion turns into alpha.
    hasAlpha = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);
    png_set_strip_16(png);
    if (!(colour & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (!hasAlpha) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Must follow the settings above: only then does the row size reflect them.
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == static_cast<png_size_t>(width) * 4;
}

bool readRows(png_structp png, png_infop info, png_bytepp rows) {
    // Armed anew, because the jump target set in readHeader died when that function returned.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    // Reads on to the end chunk, so a file cut off after its last row fails too.
    png_read_end(png, info);
    return true;
}

}  // namespace

std::unique_ptr<PixelImage> PngDecoder::decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error = "not a PNG";
        return nullptr;
    }
    Source source;
    source.bytes = &bytes;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "cannot start the PNG decoder";
        return nullptr;
    }
    png_set_read_fn(png, &source, onRead);
    png_uint_32 width = 0, height = 0;
    bool hasAlpha = true;
    std::unique_ptr<PixelImage> picture;
    std::vector<png_bytep> rows;
    if (readHeader(png, info, width, height, hasAlpha)) {
        picture = PixelImage::create(static_cast<int>(width), static_cast<int>(height), PixelImage::Format::Rgba32);
        if (!picture) std::strncpy(source.error, "no room for the picture", sizeof source.error - 1);
    } else if (!source.error[0]) {
        // Here readHeader failed without a libpng error: the expanded row was not four bytes a
        // pixel.
        std::strncpy(source.error, "a layout it cannot expand to RGBA", sizeof source.error - 1);
    }
    if (picture) {
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = picture->row(static_cast<int>(y));
        // Drops a partly filled picture, so that the caller gets a whole one or null.
        if (!readRows(png, info, rows.data())) picture.reset();
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!picture) {
        error = source.error;
        return nullptr;
    }
    picture->hasAlpha = hasAlpha;
    return picture;
}

}  // namespace engine
