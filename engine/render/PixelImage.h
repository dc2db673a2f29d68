#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

// A picture in memory: w × h texels of four bytes each, rows top first, `pitch` bytes apart,
// straight (not premultiplied) alpha. What decoders, the text raster and off-screen canvases
// hand out and what the PNG encoder and the drawing paths take; it owns its texels, or borrows
// someone else's (`borrow`) without copying them.
class PixelImage {
public:
    enum class Format {
        Rgba32,    // bytes R, G, B, A in memory order (what GLES uploads)
        Argb8888,  // 32-bit words 0xAARRGGBB in the machine's byte order (what SDL's renderer reads back)
    };
    // A box of texels, the left and top edges included.
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    // Every texel `argb` (0xAARRGGBB; transparent black unless given); null when the size is not
    // positive or there is no room.
    static std::unique_ptr<PixelImage> create(int width, int height, Format format, std::uint32_t argb = 0);
    // Someone else's texels, which must outlive the image.
    static PixelImage borrow(void* pixels, int width, int height, int pitch, Format format);
    PixelImage(PixelImage&&) = default;
    PixelImage& operator=(PixelImage&&) = default;
    PixelImage(const PixelImage&) = delete;
    PixelImage& operator=(const PixelImage&) = delete;

    std::uint8_t* row(int y) { return static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch; }
    const std::uint8_t* row(int y) const {
        return static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
    }
    // Where a texel's alpha byte lies among its four.
    int alphaByte() const { return format == Format::Argb8888 && std::endian::native == std::endian::big ? 0 : 3; }
    // The texel as 0xAARRGGBB, whatever the format.
    std::uint32_t argbAt(int x, int y) const;
    // A copy in `wanted`, rows packed tightly; null when there is no room.
    std::unique_ptr<PixelImage> convert(Format wanted) const;
    // Every texel to `argb` (0xAARRGGBB).
    void fill(std::uint32_t argb);

    int w = 0;
    int h = 0;
    int pitch = 0;
    void* pixels = nullptr;
    Format format = Format::Rgba32;
    // False for a picture whose file stored no alpha: every texel is opaque.
    bool hasAlpha = true;

private:
    PixelImage() = default;
    std::unique_ptr<std::uint8_t[]> owned_;
};

}  // namespace engine
