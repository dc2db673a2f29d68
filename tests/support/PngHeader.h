#pragma once
// The first bytes of a PNG as a test wants them: the signature and a header chunk declaring any
// size (a grey picture of one bit per pixel), followed by `rest`. The chunk's checksum is left
// zero: what reads only the header never looks at it, and a decoder that got that far would
// refuse the file for it.
#include <cstdint>
#include <string>

namespace test_files {

inline std::string pngHeader(std::uint32_t width, std::uint32_t height, const std::string& rest = std::string()) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    const auto put32 = [&](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
    };
    put32(13);
    bytes += "IHDR";
    put32(width);
    put32(height);
    bytes += std::string("\x01\x00\x00\x00\x00", 5);
    put32(0);
    return bytes + rest;
}

}  // namespace test_files
