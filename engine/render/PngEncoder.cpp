#include "engine/render/PngEncoder.h"

#include <SDL.h>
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

PngEncoder::PngEncoder(int width, int height, bool withAlpha)
    : width_(width), height_(height), withAlpha_(withAlpha) {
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

bool PngEncoder::addRows(SDL_Surface* rows, int count) {
    if (!error_.empty()) return false;
    if (!rows || rows->w != width_ || count < 0 || count > rows->h || rowsDone_ + count > height_)
        return fail("rows that do not fit the picture");
    SDL_Surface* bgra = rows->format->format == SDL_PIXELFORMAT_BGRA32
                            ? rows
                            : SDL_ConvertSurfaceFormat(rows, SDL_PIXELFORMAT_BGRA32, 0);
    if (!bgra) return fail(SDL_GetError());
    const bool locked = SDL_MUSTLOCK(bgra) && SDL_LockSurface(bgra) == 0;
    bool written = false;
    if (!setjmp(png_jmpbuf(png_->write))) {
        for (int y = 0; y < count; ++y)
            png_write_row(png_->write, static_cast<png_bytep>(bgra->pixels) + static_cast<std::ptrdiff_t>(y) * bgra->pitch);
        written = true;
    }
    if (locked) SDL_UnlockSurface(bgra);
    if (bgra != rows) SDL_FreeSurface(bgra);
    if (!written) return fail(png_->error);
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

bool PngEncoder::encode(SDL_Surface* picture, bool withAlpha, std::vector<std::uint8_t>& out, std::string& error) {
    if (!picture) {
        error = "no picture to save";
        return false;
    }
    PngEncoder png(picture->w, picture->h, withAlpha);
    png.addRows(picture, picture->h);
    return png.finish(out, error);
}

}  // namespace engine
