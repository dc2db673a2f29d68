/*
 * Breaks large textured triangles into smaller ones by recursion. Each triangle is measured
 * against the texture's extent; if the product is too large, it is split at its edge midpoints
 * into four, and each part is measured again. Parts that pass are appended as three loose
 * vertices, with colours and texture coordinates averaged along the edges.
 */
#include "engine/render/detail/TriangleSubdivider.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Overflow starts near twice-area × extent = 2^29; a factor of four keeps well clear of it.
constexpr double kSafeLimit = double(1 << 27);
// Bounds the output to 4^8 = 65536 parts per triangle. A part at this depth is emitted whatever
// its size.
constexpr int kMaxDepth = 8;

// The sum is an int, so it does not wrap at 255, and halves round up: 10 and 13 give 12. The order
// of a and b makes no difference, so two triangles sharing an edge get the same midpoint.
std::uint8_t mix(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a + b + 1) / 2); }

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    return SDL_Vertex{
        {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
        {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
        {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

double doubleArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    // The absolute value makes the winding irrelevant. Legs of 200 and 100 at a right angle give
    // 20000, twice the area of 10000.
    return std::abs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                    double(c.position.x - a.position.x) * (b.position.y - a.position.y));
}

void split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int extent, int depth,
           std::vector<SDL_Vertex>& out) {
    // With an extent of 1024, a doubleArea of 524288 gives 2^29 and is split; its quarters give
    // exactly 2^27, which is not below the limit, so they split once more, making 16 triangles.
    if (depth >= kMaxDepth || TriangleSubdivider::isSafe(doubleArea(a, b, c), extent)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    // Three corner parts and the middle one, each with a quarter of the area and the same winding
    // as the whole.
    split(a, ab, ca, extent, depth + 1, out);
    split(ab, b, bc, extent, depth + 1, out);
    split(ca, bc, c, extent, depth + 1, out);
    split(ab, bc, ca, extent, depth + 1, out);
}

}  // namespace

bool TriangleSubdivider::isSafe(double doubleArea, int textureExtent) {
    // Multiplied as double, so the test itself cannot overflow an int.
    return doubleArea * textureExtent < kSafeLimit;
}

void TriangleSubdivider::subdivide(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                                   int textureExtent, std::vector<SDL_Vertex>& out) {
    const int count = indices ? indexCount : vertexCount;
    for (int i = 0; i + 2 < count; i += 3) {
        const int i0 = indices ? indices[i] : i, i1 = indices ? indices[i + 1] : i + 1,
                  i2 = indices ? indices[i + 2] : i + 2;
        // An index out of range drops only its own triangle.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
        split(vertices[i0], vertices[i1], vertices[i2], textureExtent, 0, out);
    }
}

}  // namespace engine
