/*
 * Recognises two textured triangles that together form a rectangle, possibly turned or mirrored,
 * and describes them as a source rectangle, a destination rectangle, an angle and a flip. match()
 * checks counts, colours and indices first, then names the corners by their texture coordinates,
 * and only then tests the geometry. Whatever fails a test gives nullopt, so a result stands for
 * the quad to within the pixel slack.
 */
#include "engine/render/detail/RectQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPixelSlack = 0.05f;  // how far a corner may sit off the exact rectangle, in pixels

struct Point {
    float x, y;
};

Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
float cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
float length(Point a) { return std::sqrt(dot(a, a)); }
Point at(const SDL_Vertex& v) { return {v.position.x, v.position.y}; }

bool sameColor(const SDL_Vertex* v) {
    for (int i = 1; i < 4; ++i)
        if (v[i].color.r != v[0].color.r || v[i].color.g != v[0].color.g || v[i].color.b != v[0].color.b ||
            v[i].color.a != v[0].color.a)
            return false;
    return true;
}

// The vertex with texture coordinates (u, v), or -1.
int cornerWith(const SDL_Vertex* vertices, float u, float v) {
    // Exact comparison works because u and v are copied from these same vertices, not computed.
    for (int i = 0; i < 4; ++i)
        if (vertices[i].tex_coord.x == u && vertices[i].tex_coord.y == v) return i;
    return -1;
}

// Both triangles use three different corners and leave out opposite ones, so they share a diagonal
// and together cover the quad.
bool coversQuad(const int* indices, int a, int b, int c, int d) {
    int missing[2] = {-1, -1};
    for (int t = 0; t < 2; ++t) {
        const int* tri = indices + 3 * t;
        if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) return false;
        // Three different corners out of four leave exactly one missing. Triangles 0 1 2 and 0 2 3
        // miss 3 and 1, which are opposite when a to d are 0 to 3.
        for (int corner = 0; corner < 4; ++corner)
            if (tri[0] != corner && tri[1] != corner && tri[2] != corner) missing[t] = corner;
    }
    auto opposite = [&](int x, int y) {
        return (x == a && y == c) || (x == c && y == a) || (x == b && y == d) || (x == d && y == b);
    };
    return opposite(missing[0], missing[1]);
}

}  // namespace

std::optional<RectQuad> RectQuad::match(const SDL_Vertex* v, int vertexCount, const int* indices, int indexCount,
                                        int textureWidth, int textureHeight) {
    if (vertexCount != 4 || indexCount != 6 || !indices || !sameColor(v)) return std::nullopt;
    // coversQuad() relies on this range: an index outside 0 to 3 would break its search for the
    // missing corner.
    for (int i = 0; i < 6; ++i)
        if (indices[i] < 0 || indices[i] > 3) return std::nullopt;
    const auto [uMin, uMax] = std::minmax({v[0].tex_coord.x, v[1].tex_coord.x, v[2].tex_coord.x, v[3].tex_coord.x});
    const auto [vMin, vMax] = std::minmax({v[0].tex_coord.y, v[1].tex_coord.y, v[2].tex_coord.y, v[3].tex_coord.y});
    // A: texture top-left, B: top-right, C: bottom-right, D: bottom-left.
    const int a = cornerWith(v, uMin, vMin), b = cornerWith(v, uMax, vMin);
    const int c = cornerWith(v, uMax, vMax), d = cornerWith(v, uMin, vMax);
    if (a < 0 || b < 0 || c < 0 || d < 0 || uMin == uMax || vMin == vMax) return std::nullopt;
    if (!coversQuad(indices, a, b, c, d)) return std::nullopt;

    const Point across = at(v[b]) - at(v[a]), down = at(v[d]) - at(v[a]);
    // Zero for a parallelogram; together with the right angle tested below, that makes a
    // rectangle.
    const Point opposite = at(v[c]) - at(v[b]) - down;
    const float w = length(across), h = length(down);
    // The dot product grows with the sides, so its limit does too: at 100 × 100 it is 10, which
    // lets one side lean by 0.1 pixel.
    if (w < kPixelSlack || h < kPixelSlack || std::abs(dot(across, down)) > kPixelSlack * (w + h) ||
        length(opposite) > kPixelSlack)
        return std::nullopt;

    // On screen (y down) an unmirrored picture has `down` clockwise from `across`.
    const bool mirrored = cross(across, down) < 0;
    // A mirrored picture is measured from B, its left corner before the flip. With A at (10, 0), B
    // at (0, 0) and D at (10, 5), the cross product is -50, and the result is a horizontal flip at
    // angle 0. An upside-down picture also counts as mirrored and becomes a horizontal flip turned
    // by 180 degrees.
    const Point left = mirrored ? at(v[b]) : at(v[a]);
    const Point rightward = mirrored ? at(v[a]) - at(v[b]) : across;
    const Point centre{left.x + (rightward.x + down.x) / 2, left.y + (rightward.y + down.y) / 2};
    RectQuad quad;
    // Rounded rather than truncated, so a product just below a whole texel does not lose one.
    quad.source = SDL_Rect{static_cast<int>(std::lround(uMin * textureWidth)),
                           static_cast<int>(std::lround(vMin * textureHeight)),
                           static_cast<int>(std::lround((uMax - uMin) * textureWidth)),
                           static_cast<int>(std::lround((vMax - vMin) * textureHeight))};
    // The box before rotation, placed around the quad's centre, so the angle has to be applied
    // about that centre.
    quad.destination = SDL_FRect{centre.x - w / 2, centre.y - h / 2, w, h};
    // In degrees; with y pointing down, positive angles turn clockwise, as SDL expects.
    quad.angle = std::atan2(rightward.y, rightward.x) * 180.0 / M_PI;
    quad.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    quad.color = v[0].color;
    return quad;
}

}  // namespace engine
