#include "engine/render/PngEncoder.h"

#include <bit>
#include <png.h>
#include <zlib.h>

namespace engine {

// libpng's state and the text of its last error. libpng reports errors by a long jump back to
// the setjmp of the function that called it: those functions hold no object with a destructor.
struct PngEncoder::Png {
    png_structp write = nullptr;
    png_infop info = nullptr;
    std::vector<std::uint8_t>* out = nullptr;
    std::string error;
};

namespace {

void onError(png_structp write, png_const_charp message) {
    static_cast<PngEncoder::Png*>(png_get_error_ptr(write))->error = message;
    png_longjmp(write, 1);
}

void onWarning(png_structp, png_const_charp) {}  // a warning changes nothing in what is written

void onWrite(png_structp write, png_bytep data, png_size_t length) {
    auto* png = static_cast<PngEncoder::Png*>(png_get_io_ptr(write));
    try {
        png->out->insert(png->out->end(), data, data + length);
    } catch (...) {
        png_error(write, "out of memory");
    }
}

void onFlush(png_structp) {}

}  // namespace

PngEncoder::PngEncoder(int width, int height, bool withAlpha) : width_(width), height_(height), withAlpha_(withAlpha) {
    if (width <= 0 || height <= 0) {
        fail("no picture to save");
        return;
    }
    png_ = new Png();
    png_->out = &bytes_;
    if (!start()) fail(png_->error.empty() ? "cannot start the PNG encoder" : png_->error);
}

PngEncoder::~PngEncoder() {
    if (!png_) return;
    png_destroy_write_struct(&png_->write, &png_->info);
    delete png_;
}

bool PngEncoder::start() {
    png_->write = png_create_write_struct(PNG_LIBPNG_VER_STRING, png_, onError, onWarning);
    if (!png_->write) return false;
    png_->info = png_create_info_struct(png_->write);
    if (!png_->info) return false;
    if (setjmp(png_jmpbuf(png_->write))) return false;
    png_set_write_fn(png_->write, png_, onWrite, onFlush);
    png_set_IHDR(png_->write, png_->info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
                 withAlpha_ ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png_->write, Z_BEST_SPEED);
    png_set_filter(png_->write, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png_->write, png_->info);
    // Rows come as B, G, R, A bytes; without alpha the fourth byte is left out.
    png_set_bgr(png_->write);
    if (!withAlpha_) png_set_filler(png_->write, 0, PNG_FILLER_AFTER);
    return true;
}

bool PngEncoder::fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
}

namespace {
// A row as B, G, R, A bytes: the picture's own when it is stored so (Argb8888 on a
// little-endian machine), else copied into `scratch`.
png_bytep bgraRow(const PixelImage& picture, int y, std::vector<std::uint8_t>& scratch) {
    if (picture.format == PixelImage::Format::Argb8888 && std::endian::native == std::endian::little)
        return const_cast<png_bytep>(picture.row(y));
    scratch.resize(static_cast<std::size_t>(picture.w) * 4);
    for (int x = 0; x < picture.w; ++x) {
        const std::uint32_t argb = picture.argbAt(x, y);
        std::uint8_t* texel = scratch.data() + std::ptrdiff_t(x) * 4;
        texel[0] = std::uint8_t(argb);
        texel[1] = std::uint8_t(argb >> 8);
        texel[2] = std::uint8_t(argb >> 16);
        texel[3] = std::uint8_t(argb >> 24);
    }
    return scratch.data();
}

bool writeRow(PngEncoder::Png& png, png_bytep row) {
    if (setjmp(png_jmpbuf(png.write))) return false;
    png_write_row(png.write, row);
    return true;
}
}  // namespace

bool PngEncoder::addRows(const PixelImage* rows, int count) {
    if (!error_.empty()) return false;
    if (!rows || rows->w != width_ || count < 0 || count > rows->h || rowsDone_ + count > height_)
        return fail("rows that do not fit the picture");
    for (int y = 0; y < count; ++y)
        if (!writeRow(*png_, bgraRow(*rows, y, row_))) return fail(png_->error);
    rowsDone_ += count;
    return true;
}

bool PngEncoder::finish(std::vector<std::uint8_t>& out, std::string& error) {
    if (error_.empty() && rowsDone_ != height_) fail("the picture is missing rows");
    if (error_.empty()) {
        if (setjmp(png_jmpbuf(png_->write)))
            fail(png_->error);
        else
            png_write_end(png_->write, nullptr);
    }
    if (!error_.empty()) {
        error = error_;
        return false;
    }
    out = std::move(bytes_);
    return true;
}

bool PngEncoder::encode(const PixelImage* picture, bool withAlpha, std::vector<std::uint8_t>& out, std::string& error) {
    if (!picture) {
        error = "no picture to save";
        return false;
    }
    PngEncoder png(picture->w, picture->h, withAlpha);
    png.addRows(picture, picture->h);
    return png.finish(out, error);
}

}  // namespace engine
