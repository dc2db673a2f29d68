#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One asset opened for reading, from the start, by one thread at a time.
class AssetStream {
public:
    virtual ~AssetStream() = default;
    // The whole asset's length in bytes, as its source records it.
    virtual std::size_t length() const = 0;
    // Up to `count` bytes at the current position: fewer only at the end, -1 when the source
    // cannot read on (the reason in `error`).
    virtual std::ptrdiff_t read(void* into, std::size_t count, std::string& error) = 0;
    // The rest of the asset; false, with the reason, when it cannot all be read. A source whose
    // asset is one block in memory hands it out at once.
    virtual bool readAll(std::vector<std::uint8_t>& bytes, std::string& error);
};

}  // namespace engine
