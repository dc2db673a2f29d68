#pragma once
#include <SDL.h>
#include <vector>

namespace engine {

// Cuts triangles to the output rectangle before SDL's software filler sees
// them: the parts outside are dropped and the cut edges get texture
// coordinates and colours interpolated to match, so nothing is ever drawn
// (or allocated) beyond the screen.
class TriangleClipper {
public:
    // Appends the visible parts of the triangles of `indices` (or of the vertices in order, when
    // null) to `out`, unindexed, each polygon left by the cut fanned into triangles.
    static void clip(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount, float width,
                     float height, std::vector<SDL_Vertex>& out);
};

}  // namespace engine
