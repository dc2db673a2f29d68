/*
 * Cuts each triangle to the rectangle from (0, 0) to (width, height) and appends what is left as
 * loose triangles. Triangles wholly beyond one side are dropped and those wholly inside are copied
 * unchanged, so only the rest pay for cutting. These pass through the four sides in turn, each
 * pass taking the polygon left by the one before, and the result is fanned back into triangles.
 */
#include "engine/render/detail/TriangleClipper.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// A triangle cut by four half-planes has at most seven corners.
constexpr int kMaxCorners = 9;

// Only the first count corners hold values; the rest are uninitialised.
struct Polygon {
    SDL_Vertex corners[kMaxCorners];
    int count = 0;
};

std::uint8_t mixChannel(std::uint8_t a, std::uint8_t b, float t) {
    // The difference is taken as int, so it may be negative: from 200 to 100 at t = 0.25 gives
    // 175.
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

// Position, colour and texture coordinates all use the same t, so the picture does not shift along
// the cut.
SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    return SDL_Vertex{
        {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
        {mixChannel(a.color.r, b.color.r, t), mixChannel(a.color.g, b.color.g, t), mixChannel(a.color.b, b.color.b, t),
         mixChannel(a.color.a, b.color.a, t)},
        {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// One side of the output: inside where sign × (coordinate − limit) ≤ 0.
struct Edge {
    bool vertical;  // compares x (else y)
    float limit;
    float sign;
    float distance(const SDL_Vertex& v) const { return sign * ((vertical ? v.position.x : v.position.y) - limit); }
};

// Sutherland–Hodgman: keeps the part of `in` on the inside of `edge`.
void cut(const Polygon& in, const Edge& edge, Polygon& out) {
    // The output is overwritten, so it must be a different polygon from the input.
    out.count = 0;
    for (int i = 0; i < in.count; ++i) {
        const SDL_Vertex& a = in.corners[i];
        const SDL_Vertex& b = in.corners[(i + 1) % in.count];
        const float da = edge.distance(a), db = edge.distance(b);
        // A corner exactly on the limit has distance 0 and is kept here. The strict comparisons
        // below then add no second copy of it.
        if (da <= 0) out.corners[out.count++] = a;
        // The distances have opposite signs, so t lies between 0 and 1. With a limit of x = 100, a
        // at 80 and b at 120 give -20 and 20, so t = -20 / -40 = 0.5 and the new corner is at x =
        // 100.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.corners[out.count++] = between(a, b, da / (da - db));
        // One round adds at most two corners, so going on only with seven or fewer keeps the count
        // within the array's nine.
        if (out.count >= kMaxCorners - 1) break;
    }
}

bool inside(const SDL_Vertex& v, float width, float height) {
    return v.position.x >= 0 && v.position.x <= width && v.position.y >= 0 && v.position.y <= height;
}

// All three corners beyond the same side: nothing of the triangle shows.
bool whollyOutside(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float width, float height) {
    const auto beyond = [&](auto test) { return test(a) && test(b) && test(c); };
    return beyond([](const SDL_Vertex& v) { return v.position.x < 0; }) ||
           beyond([&](const SDL_Vertex& v) { return v.position.x > width; }) ||
           beyond([](const SDL_Vertex& v) { return v.position.y < 0; }) ||
           beyond([&](const SDL_Vertex& v) { return v.position.y > height; });
}

void clipOne(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float width, float height,
             std::vector<SDL_Vertex>& out) {
    // A triangle can pass this test and still miss the rectangle, for example by crossing outside
    // one of its corners; the cuts below then leave fewer than three corners.
    if (whollyOutside(a, b, c, width, height)) return;
    if (inside(a, width, height) && inside(b, width, height) && inside(c, width, height)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    // The sign makes outside positive on each side: x = -5 gives 5 at the left edge, and x = width
    // + 5 gives 5 at the right.
    const Edge edges[4] = {{true, 0, -1}, {true, width, 1}, {false, 0, -1}, {false, height, 1}};
    // Two buffers swap roles after each cut, one read while the other is written.
    Polygon polygons[2];
    polygons[0].corners[0] = a;
    polygons[0].corners[1] = b;
    polygons[0].corners[2] = c;
    polygons[0].count = 3;
    int current = 0;
    for (const Edge& edge : edges) {
        cut(polygons[current], edge, polygons[1 - current]);
        current = 1 - current;
        if (polygons[current].count < 3) return;
    }
    const Polygon& kept = polygons[current];
    // A cut triangle stays convex, so a fan from corner 0 covers it: five corners give (0,1,2),
    // (0,2,3) and (0,3,4).
    for (int i = 1; i + 1 < kept.count; ++i)
        out.insert(out.end(), {kept.corners[0], kept.corners[i], kept.corners[i + 1]});
}

}  // namespace

void TriangleClipper::clip(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount, float width,
                           float height, std::vector<SDL_Vertex>& out) {
    const int count = indices ? indexCount : vertexCount;
    // One or two vertices left over at the end are ignored.
    for (int i = 0; i + 2 < count; i += 3) {
        const int i0 = indices ? indices[i] : i, i1 = indices ? indices[i + 1] : i + 1,
                  i2 = indices ? indices[i + 2] : i + 2;
        // An index out of range drops only its own triangle.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
        clipOne(vertices[i0], vertices[i1], vertices[i2], width, height, out);
    }
}

}  // namespace engine
