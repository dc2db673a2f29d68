/*
 * Checks the first 24 bytes of a PNG in file order: signature, chunk length, chunk type, then the
 * two sides. The caller's header is written only after every check has passed, so a failed read
 * leaves it as it was.
 */
#include "engine/core/PictureHeader.h"

#include <cstring>

namespace engine {
namespace {
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kHeaderChunkLength = 13;
// PNG limits each side to 2^31 - 1 pixels.
constexpr std::uint32_t kLargestSide = 0x7fffffffu;

std::uint32_t bigEndian32(const std::uint8_t* at) {
    // The most significant byte comes first whatever the host's byte order: 00 00 01 00 gives 256.
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | std::uint32_t(at[3]);
}
}  // namespace

bool PictureHeader::read(const std::uint8_t* bytes, std::size_t size, PictureHeader& header) {
    // The size test comes before any access, so the reads below, which end at byte 23, stay inside
    // the buffer.
    if (!bytes || size < kBytesNeeded || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) return false;
    if (bigEndian32(bytes + 8) != kHeaderChunkLength || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
    const std::uint32_t width = bigEndian32(bytes + 16);
    const std::uint32_t height = bigEndian32(bytes + 20);
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return false;
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    return true;
}

}  // namespace engine
