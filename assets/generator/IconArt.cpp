/*
 * Draws the button symbols by name: draw looks the name up in a table of painters and calls the
 * match with the canvas, a centre and a radius. The painters give positions and line widths as
 * fractions of that radius, so a symbol scales with its button. slash is a separate stroke that
 * the caller lays over a symbol already drawn.
 */
#include "IconArt.h"

#include <cmath>
#include <functional>
#include <map>

#include "Palette.h"

namespace {

using IconPainter = std::function<void(Canvas&, double, double, double)>;
const Colour ink = Palette::white();

// The tip reaches 0.55r to the right and the base 0.35r to the left, which puts the triangle's
// centre of area at -0.05r, close to the middle.
void play(Canvas& c, double x, double y, double r) {
    c.fillPolygon({x - r * 0.35, y - r * 0.5, x + r * 0.55, y, x - r * 0.35, y + r * 0.5}, ink);
}

void note(Canvas& c, double x, double y, double r) {
    c.fillEllipse(x - r * 0.25, y + r * 0.35, r * 0.22, r * 0.17, ink);
    c.line(x - r * 0.05, y + r * 0.35, x - r * 0.05, y - r * 0.5, r * 0.1, ink);
    c.line(x - r * 0.05, y - r * 0.5, x + r * 0.4, y - r * 0.3, r * 0.12, ink);
}

void speaker(Canvas& c, double x, double y, double r) {
    c.fillPolygon({x - r * 0.5, y - r * 0.2, x - r * 0.25, y - r * 0.2, x + r * 0.05, y - r * 0.5, x + r * 0.05,
                   y + r * 0.5, x - r * 0.25, y + r * 0.2, x - r * 0.5, y + r * 0.2},
                  ink);
    cairo_arc(c.cr(), x + r * 0.05, y, r * 0.3, -0.8, 0.8);
    // Starts the second sound wave afresh; without it cairo would join the end of the first arc to
    // the second with a straight line.
    cairo_new_sub_path(c.cr());
    cairo_arc(c.cr(), x + r * 0.05, y, r * 0.5, -0.8, 0.8);
    cairo_set_source_rgba(c.cr(), ink.r, ink.g, ink.b, 1);
    cairo_set_line_width(c.cr(), r * 0.09);
    cairo_stroke(c.cr());
}

void share(Canvas& c, double x, double y, double r) {
    c.line(x - r * 0.4, y + r * 0.45, x - r * 0.4, y - r * 0.05, r * 0.1, ink);
    c.line(x - r * 0.4, y - r * 0.05, x + r * 0.2, y - r * 0.05, r * 0.1, ink);
    c.fillPolygon({x + r * 0.15, y - r * 0.35, x + r * 0.55, y - r * 0.05, x + r * 0.15, y + r * 0.25}, ink);
}

void globe(Canvas& c, double x, double y, double r) {
    c.strokeEllipse(x, y, r * 0.55, r * 0.55, r * 0.08, ink);
    c.strokeEllipse(x, y, r * 0.22, r * 0.55, r * 0.07, ink);
    c.line(x - r * 0.55, y, x + r * 0.55, y, r * 0.07, ink);
    // At 0.3r from the middle, the outline of radius 0.55r is about 0.46r wide to each side, so
    // half-lengths of 0.45r end near the rim.
    c.line(x - r * 0.45, y - r * 0.3, x + r * 0.45, y - r * 0.3, r * 0.05, ink);
    c.line(x - r * 0.45, y + r * 0.3, x + r * 0.45, y + r * 0.3, r * 0.05, ink);
}

void home(Canvas& c, double x, double y, double r) {
    c.fillPolygon({x - r * 0.6, y - r * 0.05, x, y - r * 0.6, x + r * 0.6, y - r * 0.05}, ink);
    c.fillRect(x - r * 0.4, y - r * 0.1, r * 0.8, r * 0.6, ink);
    // Painted in the button's normal fill colour so that the door looks cut out of the house.
    c.fillRect(x - r * 0.12, y + r * 0.15, r * 0.24, r * 0.35, Palette::button());
}

void menu(Canvas& c, double x, double y, double r) {
    for (double dy : {-0.35, 0.0, 0.35}) c.line(x - r * 0.45, y + dy * r, x + r * 0.45, y + dy * r, r * 0.14, ink);
}

void next(Canvas& c, double x, double y, double r) {
    c.line(x - r * 0.5, y, x + r * 0.2, y, r * 0.16, ink);
    // The head starts at 0.05r while the shaft runs on to 0.2r, so the two overlap and no gap
    // shows.
    c.fillPolygon({x + r * 0.05, y - r * 0.4, x + r * 0.6, y, x + r * 0.05, y + r * 0.4}, ink);
}

void replay(Canvas& c, double x, double y, double r) {
    // Sweeps from -63 to 261 degrees, leaving a gap of 36 degrees around the top.
    cairo_arc(c.cr(), x, y, r * 0.42, -M_PI * 0.35, M_PI * 1.45);
    cairo_set_source_rgba(c.cr(), ink.r, ink.g, ink.b, 1);
    cairo_set_line_width(c.cr(), r * 0.13);
    cairo_stroke(c.cr());
    // The arrowhead is placed where the arc begins: for r = 100 that is about 19 to the right of
    // the centre and 37 above it.
    const double ax = x + std::cos(-M_PI * 0.35) * r * 0.42, ay = y + std::sin(-M_PI * 0.35) * r * 0.42;
    c.fillPolygon({ax - r * 0.25, ay - r * 0.05, ax + r * 0.15, ay - r * 0.25, ax + r * 0.1, ay + r * 0.2}, ink);
}

void close(Canvas& c, double x, double y, double r) {
    c.line(x - r * 0.4, y - r * 0.4, x + r * 0.4, y + r * 0.4, r * 0.16, ink);
    c.line(x + r * 0.4, y - r * 0.4, x - r * 0.4, y + r * 0.4, r * 0.16, ink);
}

// Built on the first call and then shared. The keys are the icon names callers pass, which can
// differ from the painter's name, as "vocal" does from speaker.
const std::map<std::string, IconPainter>& icons() {
    static const std::map<std::string, IconPainter> table = {
        {"play", play}, {"music", note}, {"vocal", speaker}, {"share", share},   {"globe", globe},
        {"home", home}, {"menu", menu},  {"next", next},     {"replay", replay}, {"close", close},
    };
    return table;
}

}  // namespace

bool IconArt::draw(Canvas& canvas, const std::string& icon, double cx, double cy, double r) {
    const auto found = icons().find(icon);
    if (found == icons().end()) return false;
    found->second(canvas, cx, cy, r);
    return true;
}

// Reaches 0.6r along both axes, so its ends lie about 0.85r from the centre, within a disc of
// radius r.
void IconArt::slash(Canvas& canvas, double cx, double cy, double r) {
    canvas.line(cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6, r * 0.16, Palette::red());
}
