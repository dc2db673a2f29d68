#pragma once
#include <cstddef>

namespace engine {

// The GL objects a renderer keeps alive in its context, and the texel bytes of its textures
// (width × height × 4, the pictures', labels' and off-screen targets' alike).
struct GlesObjectCounts {
    int textures = 0;
    int framebuffers = 0;
    int buffers = 0;
    int programs = 0;
    std::size_t textureBytes = 0;
    bool operator==(const GlesObjectCounts&) const = default;
};

}  // namespace engine
