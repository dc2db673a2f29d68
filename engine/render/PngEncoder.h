#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

namespace engine {

// Encodes a picture as an ordinary 8-bit PNG in memory, band by band, so a large picture
// (the runner's contact sheet) never has to be held whole. Tuned for speed over size: zlib's
// fastest level and no row filter cost a quarter of libpng's defaults and, on flat drawn art,
// give files as small (a screen of the book: about 7 ms instead of 27, for 1.04 times the bytes).
//
//     PngEncoder png(width, height, false);
//     png.addRows(band, band->h);   // again for each band, top first
//     png.finish(bytes, error);
class PngEncoder {
public:
    // withAlpha false writes 24-bit RGB.
    PngEncoder(int width, int height, bool withAlpha);
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // The first `count` rows of `rows` (a picture `width` wide) come next. False, and
    // from then on every call, once anything failed.
    bool addRows(const PixelImage* rows, int count);
    // Every row must have come; the file's bytes, or false and why.
    bool finish(std::vector<std::uint8_t>& out, std::string& error);

    // A whole picture at once.
    static bool encode(const PixelImage* picture, bool withAlpha, std::vector<std::uint8_t>& out, std::string& error);

    struct Png;  // libpng's state, in PngEncoder.cpp

private:
    bool start();
    bool fail(const std::string& why);

    int width_;
    int height_;
    bool withAlpha_;
    int rowsDone_ = 0;
    Png* png_ = nullptr;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint8_t> row_;  // a row in B, G, R, A order when the picture's is another
    std::string error_;
};

}  // namespace engine
