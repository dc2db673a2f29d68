#include "engine/core/AssetStream.h"

namespace engine {

bool AssetStream::readAll(std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    // The recorded length sizes the buffer once; a file that grew is read to its end all the same.
    bytes.resize(length() + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        const std::ptrdiff_t got = read(bytes.data() + filled, bytes.size() - filled, error);
        if (got < 0) {
            bytes.clear();
            return false;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return true;
}

}  // namespace engine
