#pragma once
// The width and height a PNG's header gives; nothing when the bytes are no PNG.

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

class PngHeader {
public:
    static std::optional<std::pair<int, int>> size(const std::vector<unsigned char>& bytes) {
        static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        if (bytes.size() < 24 || std::memcmp(bytes.data(), signature, 8) || std::memcmp(bytes.data() + 12, "IHDR", 4))
            return std::nullopt;
        return std::make_pair(int(big32(&bytes[16])), int(big32(&bytes[20])));
    }

private:
    static std::uint32_t big32(const unsigned char* p) {
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    }
};
