/*
 * Tests when two triangles can be drawn as one rotated, perhaps mirrored, rectangle copy. The
 * first table gives quads that RectQuad::match must turn into a destination, source, angle and
 * flip; the second gives shapes it must refuse, leaving them as triangles. Both pass a texture
 * size of 16 × 8, which turns texture coordinates from 0 to 1 into source texels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/detail/RectQuad.h"

namespace engine {
namespace {

struct Corner {
    float x, y, u, v;
};

std::vector<SDL_Vertex> quadOf(std::initializer_list<Corner> corners, SDL_Color color = {255, 255, 255, 255}) {
    std::vector<SDL_Vertex> vertices;
    for (const Corner& c : corners) vertices.push_back(SDL_Vertex{{c.x, c.y}, color, {c.u, c.v}});
    return vertices;
}

// Both triangles share the diagonal from vertex 0 to vertex 2.
constexpr int kSprite[6] = {0, 1, 2, 0, 2, 3};

struct Matching {
    const char* name;
    std::vector<SDL_Vertex> vertices;
    // Degrees clockwise on screen, as SDL's rotated copy takes them; the destination is the
    // rectangle before it is turned about its centre.
    double angle;
    SDL_RendererFlip flip;
    SDL_FRect destination;
    SDL_Rect source;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const Matching& m, std::ostream* out) { *out << m.name; }

class RectQuadMatchTest : public ::testing::TestWithParam<Matching> {};

// Sprites arrive bottom-left, bottom-right, top-right, top-left in screen pixels (y down).
TEST_P(RectQuadMatchTest, BecomesACopy) {
    const Matching& m = GetParam();
    const auto quad = RectQuad::match(m.vertices.data(), 4, kSprite, 6, 16, 8);
    // Stops here on a refusal, since the checks below read through the result.
    ASSERT_TRUE(quad);
    EXPECT_NEAR(quad->angle, m.angle, 1e-3);
    EXPECT_EQ(quad->flip, m.flip);
    EXPECT_NEAR(quad->destination.x, m.destination.x, 1e-3);
    EXPECT_NEAR(quad->destination.y, m.destination.y, 1e-3);
    EXPECT_NEAR(quad->destination.w, m.destination.w, 1e-3);
    EXPECT_NEAR(quad->destination.h, m.destination.h, 1e-3);
    EXPECT_EQ(quad->source.x, m.source.x);
    EXPECT_EQ(quad->source.y, m.source.y);
    EXPECT_EQ(quad->source.w, m.source.w);
    EXPECT_EQ(quad->source.h, m.source.h);
}

// The quarter turn covers x 20 to 40 and y 10 to 50 on screen. Its centre is (30, 30), so the
// unturned 40 × 20 rectangle starts at (10, 20). An upside-down picture counts as a half turn plus
// a horizontal flip. In the atlas case u from 0.25 to 0.75 of 16 gives texels 4 to 12, and v from
// 0 to 0.5 of 8 gives 0 to 4.
INSTANTIATE_TEST_SUITE_P(
    Quads, RectQuadMatchTest,
    ::testing::Values(Matching{"upright",
                               quadOf({{10, 30, 0, 1}, {50, 30, 1, 1}, {50, 10, 1, 0}, {10, 10, 0, 0}}),
                               0,
                               SDL_FLIP_NONE,
                               {10, 10, 40, 20},
                               {0, 0, 16, 8}},
                      Matching{"quarter_turn",
                               quadOf({{20, 10, 0, 1}, {20, 50, 1, 1}, {40, 50, 1, 0}, {40, 10, 0, 0}}),
                               90,
                               SDL_FLIP_NONE,
                               {10, 20, 40, 20},
                               {0, 0, 16, 8}},
                      Matching{"mirrored",
                               quadOf({{10, 30, 1, 1}, {50, 30, 0, 1}, {50, 10, 0, 0}, {10, 10, 1, 0}}),
                               0,
                               SDL_FLIP_HORIZONTAL,
                               {10, 10, 40, 20},
                               {0, 0, 16, 8}},
                      Matching{"upside_down",
                               quadOf({{10, 30, 0, 0}, {50, 30, 1, 0}, {50, 10, 1, 1}, {10, 10, 0, 1}}),
                               180,
                               SDL_FLIP_HORIZONTAL,
                               {10, 10, 40, 20},
                               {0, 0, 16, 8}},
                      Matching{"atlas_region",
                               quadOf({{0, 8, 0.25f, 0.5f}, {8, 8, 0.75f, 0.5f}, {8, 0, 0.75f, 0}, {0, 0, 0.25f, 0}}),
                               0,
                               SDL_FLIP_NONE,
                               {0, 0, 8, 8},
                               {4, 0, 8, 4}}));

struct Refusal {
    const char* name;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class RectQuadRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RectQuadRefusalTest, StaysTriangles) {
    const Refusal& r = GetParam();
    // Counts come from the case itself, as one case has only three vertices and three indices.
    EXPECT_FALSE(
        RectQuad::match(r.vertices.data(), int(r.vertices.size()), r.indices.data(), int(r.indices.size()), 16, 8));
}

const auto kUpright = quadOf({{10, 30, 0, 1}, {50, 30, 1, 1}, {50, 10, 1, 0}, {10, 10, 0, 0}});

// The sheared quad keeps parallel sides but loses its right angles. Indices 0, 1, 2, 0, 1, 3 share
// an outer side instead of a diagonal, so the triangles overlap and leave part of the quad bare.
// Using one triangle twice leaves out vertex 3, and index 4 is past the last vertex.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RectQuadRefusalTest,
    ::testing::Values(Refusal{"sheared",
                              quadOf({{10, 30, 0, 1}, {50, 30, 1, 1}, {60, 10, 1, 0}, {20, 10, 0, 0}}),
                              {0, 1, 2, 0, 2, 3}},
                      Refusal{"two_colours",
                              [] {
                                  // Changes one corner of a copy, leaving the quad shared by the
                                  // other cases as it is; a single copy can carry just one tint.
                                  auto v = kUpright;
                                  v[2].color = SDL_Color{255, 0, 0, 255};
                                  return v;
                              }(),
                              {0, 1, 2, 0, 2, 3}},
                      Refusal{"triangles_sharing_an_edge", kUpright, {0, 1, 2, 0, 1, 3}},
                      Refusal{"one_triangle_twice", kUpright, {0, 1, 2, 0, 1, 2}},
                      Refusal{"index_out_of_range", kUpright, {0, 1, 2, 0, 2, 4}},
                      Refusal{"three_vertices", quadOf({{0, 0, 0, 0}, {8, 0, 1, 0}, {0, 8, 0, 1}}), {0, 1, 2}}));

TEST(RectQuad, EitherDiagonalCoversTheQuad) {
    // Here the triangles meet along the diagonal from vertex 1 to vertex 3, which covers the same
    // area.
    const int otherDiagonal[6] = {0, 1, 3, 1, 2, 3};
    EXPECT_TRUE(RectQuad::match(kUpright.data(), 4, otherDiagonal, 6, 16, 8));
}

}  // namespace
}  // namespace engine
