/*
 * Checks the two clippers on plain numbers, with no renderer involved, against an output of 100 by
 * 80 pixels. Triangles are built by at(), which derives colour and texture coordinates from the
 * position, so each corner that TriangleClipper returns can be recomputed and compared, while
 * areaOf() tells whether the right amount is left. For copies, the plan from CopyClipper is held
 * against its input: the visible rectangle exactly, the texels read and the stage by bounds. Most
 * cases are table rows that carry their expected result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/detail/CopyClipper.h"
#include "engine/render/detail/TriangleClipper.h"

namespace engine {
namespace {

// ---- triangles ---------------------------------------------------------------------

constexpr float kWidth = 100, kHeight = 80;

// Texture coordinates and colour that follow the position, so any cut corner can be checked.
SDL_Vertex at(float x, float y) {
    // The divisors keep the colours of the corners used below within a Uint8: x = 400 gives 200
    // and x = -50 gives 88. A corner far outside, beyond about -400 or 620, would wrap and spoil
    // the comparison.
    return SDL_Vertex{{x, y},
                      {Uint8(std::lround(100 + x / 4)), Uint8(std::lround(100 + y / 4)), 50, 255},
                      {x / 200 + 0.25f, y / 160 + 0.5f}};
}

// Sums half the cross product of each triple. Overlapping pieces count twice and gaps not at all,
// so a comparison with the known area notices both; the absolute value makes the winding
// irrelevant, and an empty list gives 0.
double areaOf(const std::vector<SDL_Vertex>& triangles) {
    double area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const SDL_FPoint a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

struct TriangleCase {
    const char* name;
    SDL_FPoint a, b, c;
    double visibleArea;
};

void PrintTo(const TriangleCase& c, std::ostream* out) { *out << c.name; }

class TriangleClipperTest : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(TriangleClipperTest, KeepsTheVisiblePartWithMatchingCoordinates) {
    const TriangleCase& t = GetParam();
    const SDL_Vertex corners[3] = {at(t.a.x, t.a.y), at(t.b.x, t.b.y), at(t.c.x, t.c.y)};
    std::vector<SDL_Vertex> out;
    // With no indices the three corners are taken in order as one triangle.
    TriangleClipper::clip(corners, 3, nullptr, 0, kWidth, kHeight, out);
    ASSERT_EQ(out.size() % 3, 0u);
    EXPECT_NEAR(areaOf(out), t.visibleArea, 0.01);
    for (const SDL_Vertex& v : out) {
        EXPECT_GE(v.position.x, -1e-3f);
        EXPECT_LE(v.position.x, kWidth + 1e-3f);
        EXPECT_GE(v.position.y, -1e-3f);
        EXPECT_LE(v.position.y, kHeight + 1e-3f);
        const SDL_Vertex expected = at(v.position.x, v.position.y);
        EXPECT_NEAR(v.tex_coord.x, expected.tex_coord.x, 1e-4);
        EXPECT_NEAR(v.tex_coord.y, expected.tex_coord.y, 1e-4);
        // Colours are whole levels, so an interpolated corner may round one level away from the
        // recomputed one.
        EXPECT_NEAR(v.color.r, expected.color.r, 1);
        EXPECT_NEAR(v.color.g, expected.color.g, 1);
    }
}

// Expected areas are worked out by hand. In the last row the slanted sides leave (95, 60): the
// left one moves 0.6 pixels per row for 20 rows, which gives 120, and the right one moves 1 per
// row until x = 100 stops it after 5 rows, which gives 12.5 + 75. Together that is 207.5.
INSTANTIATE_TEST_SUITE_P(
    Triangles, TriangleClipperTest,
    ::testing::Values(TriangleCase{"inside", {10, 10}, {50, 10}, {10, 50}, 800},
                      TriangleCase{"outside_left", {-50, 10}, {-10, 10}, {-30, 60}, 0},
                      TriangleCase{"outside_below", {10, 90}, {50, 85}, {30, 200}, 0},
                      TriangleCase{"across_the_left_edge", {-20, 0}, {20, 0}, {-20, 40}, 200},
                      // Covers the whole output and more: exactly the output is left.
                      TriangleCase{"around_the_output", {-10, -10}, {400, -10}, {-10, 400}, kWidth* kHeight},
                      TriangleCase{"across_a_corner", {90, 70}, {130, 70}, {90, 110}, 100},
                      TriangleCase{"slanted_across_a_corner", {95, 60}, {120, 85}, {80, 85}, 207.5}));

// Index 7 is past the four corners, so the third triangle must be dropped whole. The first two
// form a 40 by 40 square: 6 vertices, area 1600.
TEST(TriangleClipperIndexTest, FollowsIndicesAndSkipsBadOnes) {
    const SDL_Vertex corners[4] = {at(10, 10), at(50, 10), at(50, 50), at(10, 50)};
    const int indices[9] = {0, 1, 2, 0, 2, 3, 0, 7, 1};
    std::vector<SDL_Vertex> out;
    TriangleClipper::clip(corners, 4, indices, 9, kWidth, kHeight, out);
    EXPECT_EQ(out.size(), 6u);
    EXPECT_NEAR(areaOf(out), 1600, 0.01);
}

// ---- copies ------------------------------------------------------------------------

struct CopyCase {
    const char* name;
    SDL_Rect source;
    SDL_FRect destination;
    // Whether the plan must go through a stage; false where source and destination have the same
    // size.
    bool scaled;
    SDL_Rect visible;
};

void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

class CopyClipperTest : public ::testing::TestWithParam<CopyCase> {};

// The stage holds the read texels scaled, the visible part lies inside it, and the read texels
// cover every visible pixel.
TEST_P(CopyClipperTest, ReadsOnlyWhatShows) {
    const CopyCase& c = GetParam();
    const auto cut = CopyClipper::plan(c.source, c.destination, 100, 80);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->scaled, c.scaled);
    EXPECT_TRUE(SDL_RectEquals(&cut->visible, &c.visible));
    EXPECT_GE(cut->source.x, c.source.x);
    EXPECT_GE(cut->source.y, c.source.y);
    EXPECT_LE(cut->source.x + cut->source.w, c.source.x + c.source.w);
    EXPECT_LE(cut->source.y + cut->source.h, c.source.y + c.source.h);
    // An unscaled copy takes one texel per pixel, so the sizes must be equal, and the stage checks
    // below do not apply.
    if (!cut->scaled) {
        EXPECT_EQ(cut->source.w, cut->visible.w);
        EXPECT_EQ(cut->source.h, cut->visible.h);
        return;
    }
    EXPECT_GE(cut->stagePart.x, 0);
    EXPECT_GE(cut->stagePart.y, 0);
    EXPECT_LE(cut->stagePart.x + cut->stagePart.w, cut->staged.w);
    EXPECT_LE(cut->stagePart.y + cut->stagePart.h, cut->staged.h);
    // Pixels per texel. For mask_at_seventeen this is 27200 / 1600 = 17, so the stage may be at
    // most 100 + 4 * 17 + 1 = 169 pixels wide instead of 27200.
    const double across = double(c.destination.w) / c.source.w, down = double(c.destination.h) / c.source.h;
    EXPECT_NEAR(cut->staged.w, cut->source.w * across, 1.0);
    EXPECT_NEAR(cut->staged.h, cut->source.h * down, 1.0);
    // The stage never holds more than the output and two texels on each side.
    EXPECT_LE(cut->staged.w, 100 + 4 * across + 1);
    EXPECT_LE(cut->staged.h, 80 + 4 * down + 1);
}

// The visible rectangle is the destination cut to the output: unscaled_left starts at x = -6, so
// 10 of its 16 columns remain, and shrunk_across_the_top loses 30 of its 40 rows.
INSTANTIATE_TEST_SUITE_P(
    Copies, CopyClipperTest,
    ::testing::Values(
        CopyCase{"inside", {0, 0, 16, 8}, {10, 20, 16, 8}, false, {10, 20, 16, 8}},
        CopyCase{"unscaled_left", {4, 2, 16, 8}, {-6, 20, 16, 8}, false, {0, 20, 10, 8}},
        CopyCase{"unscaled_bottom_right", {0, 0, 30, 30}, {90, 70, 30, 30}, false, {90, 70, 10, 10}},
        CopyCase{"scaled_inside", {0, 0, 16, 8}, {10, 20, 32, 16}, true, {10, 20, 32, 16}},
        CopyCase{"mask_at_seventeen", {0, 0, 1600, 1600}, {-13550, -13560, 27200, 27200}, true, {0, 0, 100, 80}},
        CopyCase{"shrunk_across_the_top", {0, 0, 400, 400}, {20, -30, 40, 40}, true, {20, 0, 40, 10}}));

// One destination beyond each side. The one at x = 100 touches the right edge, but the last column
// is 99, so it must count as outside too.
TEST(CopyClipperOffTest, NothingWhenNoPixelShows) {
    const SDL_Rect source{0, 0, 16, 16};
    for (const SDL_FRect destination : {SDL_FRect{-40, 10, 30, 30}, SDL_FRect{100, 10, 30, 30},
                                        SDL_FRect{10, -50, 30, 30}, SDL_FRect{10, 80.5f, 30, 30}})
        EXPECT_FALSE(CopyClipper::plan(source, destination, 100, 80));
}

}  // namespace
}  // namespace engine
