#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// What a PNG file says about itself before any of it is decoded: the size its header chunk
// (IHDR) declares. It works on bytes alone, so whatever reads the file (a path, an asset in an
// archive, memory) hands it the first kBytesNeeded bytes and can refuse a picture before the
// decoder sizes its buffers by that header.
struct PictureHeader {
    static constexpr std::size_t kBytesNeeded = 24;

    int width = 0;
    int height = 0;

    // False when the bytes are not the start of a PNG: the signature, then a well-formed header
    // chunk declaring a width and a height of at least one pixel.
    [[nodiscard]] static bool read(const std::uint8_t* bytes, std::size_t size, PictureHeader& header);
};

}  // namespace engine
