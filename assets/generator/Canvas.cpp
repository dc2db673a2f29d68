/*
 * Wraps one cairo image surface and the context that draws on it, both owned by the object. The
 * shape helpers build a path, set a source and fill or stroke, which clears the path for the next
 * shape. Source and line width stay set in the context, so a helper sets those it uses instead of
 * relying on earlier calls. pngBytes() encodes the picture as it stands.
 */
#include "Canvas.h"

#include <cmath>

// The context is made from the surface, and members initialise in declaration order, so surface_
// must stay declared before cr_.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::setColour(Colour colour) { cairo_set_source_rgba(cr_, colour.r, colour.g, colour.b, colour.a); }

void Canvas::fillAll(Colour colour) {
    cairo_save(cr_);
    // SOURCE replaces pixels instead of blending with them, so a transparent colour clears the
    // picture. The save and restore keep this operator away from later drawing.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    setColour(colour);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::fillRect(double x, double y, double width, double height, Colour colour) {
    cairo_rectangle(cr_, x, y, width, height);
    setColour(colour);
    cairo_fill(cr_);
}

void Canvas::roundedRectPath(double x, double y, double width, double height, double radius) {
    // A larger radius would make the corners overlap: a 100 x 20 box with radius 15 gets 10, which
    // rounds its short ends into half circles.
    radius = std::min(radius, std::min(width, height) / 2);
    // Without a new sub-path, cairo would draw a line from any current point to the first arc. It
    // also joins each arc to the next, which makes the straight sides.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + width - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr_, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
    cairo_arc(cr_, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr_, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::fillRoundedRect(double x, double y, double width, double height, double radius, Colour colour) {
    roundedRectPath(x, y, width, height, radius);
    setColour(colour);
    cairo_fill(cr_);
}

void Canvas::strokeRoundedRect(double x, double y, double width, double height, double radius, double line,
                               Colour colour) {
    roundedRectPath(x, y, width, height, radius);
    setColour(colour);
    cairo_set_line_width(cr_, line);
    cairo_stroke(cr_);
}

bool Canvas::ellipsePath(double cx, double cy, double rx, double ry) {
    // A zero radius would give a scale that cannot be inverted and put the context in an error
    // state.
    if (rx <= 0 || ry <= 0) return false;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    // Restored before the caller strokes: the path keeps its elliptical shape, while the line is
    // drawn with an even width instead of a stretched one.
    cairo_restore(cr_);
    return true;
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Colour colour) {
    if (!ellipsePath(cx, cy, rx, ry)) return;
    setColour(colour);
    cairo_fill(cr_);
}

void Canvas::strokeEllipse(double cx, double cy, double rx, double ry, double line, Colour colour) {
    if (!ellipsePath(cx, cy, rx, ry)) return;
    setColour(colour);
    cairo_set_line_width(cr_, line);
    cairo_stroke(cr_);
}

void Canvas::line(double x1, double y1, double x2, double y2, double width, Colour colour) {
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    setColour(colour);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Canvas::fillPolygon(const std::vector<double>& xy, Colour colour) {
    // Six numbers are three points, the fewest that enclose an area. The loop below ignores an
    // unpaired last number.
    if (xy.size() < 6) return;
    cairo_move_to(cr_, xy[0], xy[1]);
    for (std::size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr_, xy[i], xy[i + 1]);
    cairo_close_path(cr_);
    setColour(colour);
    cairo_fill(cr_);
}

void Canvas::verticalGradient(double y1, double y2, Colour top, Colour bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y1, 0, y2);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr_, 0, y1, width_, y2 - y1);
    cairo_set_source(cr_, pattern);
    cairo_fill(cr_);
    // The context holds its own reference to the pattern, so this gives up only the one made here.
    cairo_pattern_destroy(pattern);
}

namespace {
// Cairo calls this for each piece of the PNG stream; the closure is the vector in pngBytes(), and
// the pieces are appended in order.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::vector<unsigned char> Canvas::pngBytes() const {
    std::vector<unsigned char> bytes;
    cairo_surface_flush(surface_);
    cairo_surface_write_to_png_stream(surface_, appendBytes, &bytes);
    return bytes;
}
