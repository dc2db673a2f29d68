/*
 * Paints backgrounds and overlays with cairo-backed Canvas calls and registers the painters in an
 * ArtBook under their keywords. Shapes are stacked back to front, so the order of the calls
 * decides what covers what. Most positions are shares of the canvas size, while some details keep
 * a fixed pixel size. Variation comes from sines and remainders instead of a random source, so a
 * picture comes out the same on each run.
 */
#include "SceneryArt.h"

#include <cmath>

#include "ArtBook.h"
#include "Palette.h"

namespace {

void sky(Canvas& c, const ArtWords& words) {
    const bool bright = ArtBook::word(words, 0, "day") == "bright";
    c.verticalGradient(0, c.h(), Colour::hex(bright ? "5ec0ff" : "3f9ae8"), Colour::hex(bright ? "e8f8ff" : "cdeeff"));
    c.fillEllipse(c.w() * 0.8, c.h() * 0.12, 90, 90, Colour::hex("fff7c2").withAlpha(0.5));
    c.fillEllipse(c.w() * 0.25, c.h() * 0.3, 120, 30, Palette::white().withAlpha(0.35));
}

void hills(Canvas& c, const ArtWords& words) {
    const bool near = ArtBook::word(words, 0, "far") == "near";
    const Colour back = near ? Palette::grass() : Colour::hex("8fd18f");
    const Colour front = near ? Palette::darkGrass() : Colour::hex("6cbf6c");
    c.fillEllipse(c.w() * 0.25, c.h() * 0.75, c.w() * 0.45, c.h() * 0.7, back);
    c.fillEllipse(c.w() * 0.75, c.h() * 0.85, c.w() * 0.5, c.h() * 0.65, front);
    // Fills the bottom fifth from edge to edge, because the front ellipse starts at a quarter of
    // the width and would leave the left corner in the back colour.
    c.fillRect(0, c.h() * 0.8, c.w(), c.h() * 0.2, front);
    for (double x = 10; x < c.w(); x += 37) c.line(x, c.h() * 0.82, x + 6, c.h() * 0.74, 3, back.darker(0.2));
}

void bush(Canvas& c, const ArtWords&) {
    for (double x = 0; x <= c.w(); x += c.h() * 0.45) {
        // The sine varies the radius between 0.22 and 0.38 of the height. On a canvas 100 high the
        // clumps stand 45 apart, the first with radius 30 and the second with about 36.8. Their
        // centres lie 0.9 r above the bottom edge, so the edge cuts them off flat.
        const double r = c.h() * (0.3 + 0.08 * std::sin(x));
        c.fillEllipse(x, c.h() - r * 0.9, r, r, Palette::darkGrass());
        c.fillEllipse(x - r * 0.2, c.h() - r, r * 0.6, r * 0.6, Palette::leaf());
    }
}

void cloud(Canvas& c, const ArtWords&) {
    const Colour shade = Colour::hex("dfefff");
    c.fillEllipse(c.w() * 0.5, c.h() * 0.62, c.w() * 0.45, c.h() * 0.3, shade);
    c.fillEllipse(c.w() * 0.32, c.h() * 0.55, c.w() * 0.22, c.h() * 0.3, Palette::white());
    c.fillEllipse(c.w() * 0.55, c.h() * 0.4, c.w() * 0.25, c.h() * 0.36, Palette::white());
    c.fillEllipse(c.w() * 0.75, c.h() * 0.58, c.w() * 0.18, c.h() * 0.24, Palette::white());
}

void leafAt(Canvas& c, double x, double y, double length, double angle, Colour colour) {
    // Moving the origin before rotating makes the leaf turn about its stem end at (x, y). The save
    // and restore pair keeps that transform from reaching later drawing.
    cairo_save(c.cr());
    cairo_translate(c.cr(), x, y);
    cairo_rotate(c.cr(), angle);
    c.fillEllipse(length / 2, 0, length / 2, length / 5, colour);
    c.line(0, 0, length, 0, 1.5, colour.darker(0.3));
    cairo_restore(c.cr());
}

void leaves(Canvas& c, const ArtWords& words) {
    const bool hanging = ArtBook::word(words, 0, "corner") == "hanging";
    const double size = std::min(c.w(), c.h()) * 0.28;
    for (int i = 0; i < 26; ++i) {
        // Remainders of multiples of t scatter the leaves across the width: i = 4 gives t = 0.154,
        // t * 7.3 = 1.123, and so x = 0.198 of the width. When hanging, the squared t crowds
        // leaves towards the top: the middle one, t = 0.5, sits at 0.275 of the height, not at
        // half.
        const double t = i / 26.0;
        const double x = c.w() * (0.1 + 0.8 * std::fmod(t * 7.3, 1.0));
        const double y = hanging ? c.h() * (0.05 + 0.9 * t * t) : c.h() * (0.1 + 0.8 * std::fmod(t * 3.7, 1.0));
        const Colour colour = (i % 3 == 0)   ? Palette::darkGrass()
                              : (i % 3 == 1) ? Palette::leaf()
                                             : Colour::hex("7cc96b");
        leafAt(c, x, y, size * (0.7 + 0.3 * std::sin(i * 1.7)), i * 0.9, colour);
    }
    if (hanging) c.line(c.w() * 0.5, 0, c.w() * 0.55, c.h() * 0.9, 5, Palette::darkBark());
}

void tree(Canvas& c, const ArtWords& words) {
    const std::string shape = ArtBook::word(words, 0, "round");
    const double cx = shape == "left" ? c.w() * 0.25 : c.w() * 0.5;
    const double crownY = shape == "left" ? c.h() * 0.22 : c.h() * (shape == "tall" ? 0.3 : 0.35);
    // The crown's radius follows the width while its centre follows the height, so the canvas
    // proportions change the tree's shape. The trunk starts at the crown's centre and is drawn
    // first, which hides its top behind the leaves.
    const double crownR = shape == "left" ? c.w() * 0.22 : c.w() * 0.45;
    c.fillRect(cx - crownR * 0.15, crownY, crownR * 0.3, c.h() - crownY, Palette::bark());
    c.line(cx, crownY + crownR * 0.6, cx + crownR * 0.5, crownY + crownR * 0.2, crownR * 0.08, Palette::bark());
    c.fillEllipse(cx, crownY, crownR, crownR * (shape == "tall" ? 1.1 : 0.8), Palette::darkGrass());
    c.fillEllipse(cx - crownR * 0.35, crownY - crownR * 0.2, crownR * 0.5, crownR * 0.45, Palette::leaf());
    c.fillEllipse(cx + crownR * 0.4, crownY + crownR * 0.1, crownR * 0.45, crownR * 0.4, Palette::leaf());
}

void garden(Canvas& c, const ArtWords& words) {
    const std::string kind = ArtBook::word(words, 0, "meadow");
    const double horizon = c.h() * 0.55;
    c.fillEllipse(c.w() * 0.2, horizon + 40, c.w() * 0.5, 120, Colour::hex("8fd18f"));
    c.fillEllipse(c.w() * 0.85, horizon + 30, c.w() * 0.45, 140, Colour::hex("7cc97c"));
    // The ground goes over the lower part of both hills, which reach down to horizon + 160 and
    // horizon + 170. The pond and the extra hill come after it, or it would cover them.
    c.verticalGradient(horizon + 60, c.h(), Palette::grass(), Palette::darkGrass());
    if (kind == "pond") c.fillEllipse(c.w() * 0.35, c.h() * 0.8, 170, 50, Colour::hex("6ec6ff"));
    if (kind == "hill") c.fillEllipse(c.w() * 0.2, horizon + 20, 220, 90, Colour::hex("a5d6a7"));
    for (double x = 15; x < c.w(); x += 41) c.line(x, c.h() * 0.9, x + 8, c.h() * 0.86, 3, Palette::leaf());
}

// One picture for every language, so it carries no words: a night sky and the sleeping squirrel.
void splash(Canvas& c, const ArtWords&) {
    const Colour top = Colour::hex("2a3d8f"), bottom = Colour::hex("7b5fc7");
    c.verticalGradient(0, c.h(), top, bottom);
    // The moon's shadow is the sky's own colour at its height.
    const double t = 0.16;
    // Mixes the gradient's two ends by t, the same share of the height at which the covering disc
    // is centred. On a 0 to 255 scale red goes from 42 to 123, giving about 55 here. Moving the
    // disc means changing t, or it would show up against the sky.
    const Colour sky{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t, 1};
    c.fillEllipse(c.w() * 0.75, c.h() * 0.18, 70, 70, Colour::hex("fff3b0"));
    c.fillEllipse(c.w() * 0.72, c.h() * t, 60, 60, sky);
    // Columns are x and y as shares of the canvas, then a radius in pixels.
    const double stars[][3] = {{0.12, 0.10, 5}, {0.30, 0.22, 4}, {0.45, 0.08, 6}, {0.60, 0.30, 4}, {0.88, 0.36, 5},
                               {0.20, 0.38, 6}, {0.08, 0.52, 4}, {0.92, 0.56, 4}, {0.38, 0.46, 3}, {0.70, 0.48, 5}};
    for (const auto& [x, y, r] : stars) c.fillEllipse(c.w() * x, c.h() * y, r, r, Colour::hex("fff8d0"));
    // The figure is built from pixel offsets around this centre, so it keeps its size on any
    // canvas. The darker ellipse comes first to stay behind the body.
    const double cx = c.w() / 2, cy = c.h() * 0.66;
    c.fillEllipse(cx - 95, cy - 20, 70, 120, Palette::fur().darker(0.15));
    c.fillEllipse(cx, cy + 20, 120, 85, Palette::fur());
    c.fillPolygon({cx + 70, cy - 55, cx + 80, cy - 100, cx + 100, cy - 65}, Palette::fur());
    c.fillEllipse(cx + 95, cy - 25, 58, 52, Palette::fur());
    c.line(cx + 75, cy - 28, cx + 93, cy - 24, 4, Palette::ink());
    c.line(cx + 105, cy - 28, cx + 123, cy - 24, 4, Palette::ink());
}

void bedroom(Canvas& c, const ArtWords&) {
    c.verticalGradient(0, c.h() * 0.62, Colour::hex("3b3f7a"), Colour::hex("5a5fa8"));
    c.verticalGradient(c.h() * 0.62, c.h(), Colour::hex("9c6b3e"), Colour::hex("6e4526"));
    for (double y = c.h() * 0.66; y < c.h(); y += 48) c.line(0, y, c.w(), y, 2, Colour::hex("5d3a1f"));
    c.fillRoundedRect(c.w() * 0.56, c.h() * 0.12, 200, 170, 10, Colour::hex("1a1f4a"));
    c.fillEllipse(c.w() * 0.56 + 140, c.h() * 0.12 + 50, 26, 26, Colour::hex("fff3b0"));
    // The frame is stroked last so that it overlaps the edge of the pane.
    c.strokeRoundedRect(c.w() * 0.56, c.h() * 0.12, 200, 170, 10, 8, Palette::wood());
}

void dim(Canvas& c, const ArtWords& words) { c.fillAll(Colour{0, 0, 0, ArtBook::number(words, 0, 0.5)}); }

void vignette(Canvas& c, const ArtWords&) {
    // The darkening starts at 0.3 of the height from the centre and reaches alpha 0.3 at 0.75. On
    // a canvas 400 high that is 120 to 300 px, with alpha 0.15 at 210.
    cairo_pattern_t* pattern =
        cairo_pattern_create_radial(c.w() / 2, c.h() / 2, c.h() * 0.3, c.w() / 2, c.h() / 2, c.h() * 0.75);
    cairo_pattern_add_color_stop_rgba(pattern, 0, 0, 0, 0.1, 0);
    cairo_pattern_add_color_stop_rgba(pattern, 1, 0, 0, 0.1, 0.3);
    cairo_set_source(c.cr(), pattern);
    cairo_paint(c.cr());
    // The context holds its own reference to the pattern, so this drops just the one taken at
    // creation.
    cairo_pattern_destroy(pattern);
}

// Opaque black with a see-through disc in the middle (its edge softened over 4 px).
void mask(Canvas& c, const ArtWords& words) {
    const double radius = ArtBook::number(words, 0, 40);
    cairo_pattern_t* pattern =
        cairo_pattern_create_radial(c.w() / 2, c.h() / 2, radius - 2, c.w() / 2, c.h() / 2, radius + 2);
    cairo_pattern_add_color_stop_rgba(pattern, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(pattern, 1, 0, 0, 0, 1);
    // Padding carries the outer stop on past radius + 2, which keeps the corners opaque.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    // SOURCE replaces pixels together with their alpha. Under OVER the transparent middle would
    // leave whatever the canvas already held. The default operator is put back afterwards for
    // later drawing.
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source(c.cr(), pattern);
    cairo_paint(c.cr());
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(pattern);
}

}  // namespace

// These keywords are what manifest lines use to ask for the art. PictureWriter also compares the
// first art word with "mask" to skip the caption, so a rename here has to be matched there.
void SceneryArt::addTo(ArtBook& book) {
    book.add("sky", sky);
    book.add("hills", hills);
    book.add("bush", bush);
    book.add("cloud", cloud);
    book.add("leaves", leaves);
    book.add("tree", tree);
    book.add("garden", garden);
    book.add("splash", splash);
    book.add("bedroom", bedroom);
    book.add("dim", dim);
    book.add("vignette", vignette);
    book.add("mask", mask);
}
