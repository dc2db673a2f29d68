/*
 * Creates, wraps, converts and fills pictures of four-byte texels. Owned and borrowed pictures set
 * the same public fields, so the code that reads or fills them goes through row() and pitch
 * without asking who holds the memory. The byte order of a format matters just in storeArgb and
 * loadArgb; converting between formats passes each texel through 0xAARRGGBB.
 */
#include "engine/render/PixelImage.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace engine {
namespace {
// The four bytes of a texel, in memory order, for 0xAARRGGBB.
void storeArgb(std::uint8_t* at, std::uint32_t argb, PixelImage::Format format) {
    if (format == PixelImage::Format::Argb8888) {
        std::memcpy(at, &argb, 4);
        return;
    }
    // 0x80FF4020 becomes the bytes FF, 40, 20, 80.
    at[0] = std::uint8_t(argb >> 16);
    at[1] = std::uint8_t(argb >> 8);
    at[2] = std::uint8_t(argb);
    at[3] = std::uint8_t(argb >> 24);
}

std::uint32_t loadArgb(const std::uint8_t* at, PixelImage::Format format) {
    if (format == PixelImage::Format::Argb8888) {
        std::uint32_t argb;
        std::memcpy(&argb, at, 4);
        return argb;
    }
    // Widened before the shift: an alpha of 128 or more moved up 24 places would not fit a signed
    // int.
    return std::uint32_t(at[3]) << 24 | std::uint32_t(at[0]) << 16 | std::uint32_t(at[1]) << 8 | at[2];
}
}  // namespace

std::unique_ptr<PixelImage> PixelImage::create(int width, int height, Format format, std::uint32_t argb) {
    // The width limit keeps the pitch, width * 4, within an int.
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() / 4) return nullptr;
    std::unique_ptr<PixelImage> image(new PixelImage());
    image->owned_.reset(new (std::nothrow)
                            std::uint8_t[static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height)]);
    if (!image->owned_) return nullptr;
    image->w = width;
    image->h = height;
    image->pitch = width * 4;
    image->pixels = image->owned_.get();
    image->format = format;
    image->fill(argb);
    return image;
}

// owned_ stays empty, so destroying the image leaves the texels alone; the sizes and the pitch are
// taken as given.
PixelImage PixelImage::borrow(void* pixels, int width, int height, int pitch, Format format) {
    PixelImage image;
    image.pixels = pixels;
    image.w = width;
    image.h = height;
    image.pitch = pitch;
    image.format = format;
    return image;
}

std::uint32_t PixelImage::argbAt(int x, int y) const { return loadArgb(row(y) + std::ptrdiff_t(x) * 4, format); }

std::unique_ptr<PixelImage> PixelImage::convert(Format wanted) const {
    std::unique_ptr<PixelImage> copy = create(w, h, wanted);
    if (!copy) return nullptr;
    // The source's pitch may exceed this, so rows are copied one at a time, without their padding.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        if (wanted == format) {
            std::memcpy(copy->row(y), row(y), rowBytes);
            continue;
        }
        const std::uint8_t* from = row(y);
        std::uint8_t* to = copy->row(y);
        for (int x = 0; x < w; ++x, from += 4, to += 4) storeArgb(to, loadArgb(from, format), wanted);
    }
    return copy;
}

// The first row texel by doubling copies, then row by row: block copies, not a store per texel.
void PixelImage::fill(std::uint32_t argb) {
    if (w <= 0 || h <= 0) return;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    std::uint8_t* first = row(0);
    storeArgb(first, argb, format);
    // For five texels (20 bytes) the copies are 4, 8 and then the last 4 bytes. No copy is longer
    // than what is already filled, so source and destination never overlap, as memcpy requires.
    for (std::size_t done = 4; done < rowBytes; done *= 2)
        std::memcpy(first + done, first, std::min(done, rowBytes - done));
    for (int y = 1; y < h; ++y) std::memcpy(row(y), first, rowBytes);
}

}  // namespace engine
