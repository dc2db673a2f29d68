#pragma once
#include <SDL.h>
#include <vector>

namespace engine {

// SDL's software triangle filler overflows once a textured triangle's area
// times its texture's size grows too large (wrong pixels, or a crash). This
// splits such triangles at their edges' midpoints until each part is safe.
class TriangleSubdivider {
public:
    // Appends the triangles of `indices` (or of the vertices in order, when null) to `out`, unindexed.
    static void subdivide(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                          int textureExtent, std::vector<SDL_Vertex>& out);
    // Whether a triangle of this many pixels (twice its area) is safe with a texture of this extent.
    static bool isSafe(double doubleArea, int textureExtent);
};

}  // namespace engine
