#pragma once
// A cairo picture with the few drawing helpers the stand-in art needs (y grows downwards); text
// is the Typesetter's.

#include <cairo.h>
#include <vector>

#include "Colour.h"

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    // A copy would release the same two handles a second time. Deleting it also rules out moving,
    // so canvases are passed by reference.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The canvas keeps ownership of both handles, so callers must not destroy them.
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The same sizes as double, so that w() / 2 on a width of 5 gives 2.5 and not 2.
    double w() const { return width_; }
    double h() const { return height_; }

    void fillAll(Colour colour);
    void fillRect(double x, double y, double width, double height, Colour colour);
    void fillRoundedRect(double x, double y, double width, double height, double radius, Colour colour);
    void strokeRoundedRect(double x, double y, double width, double height, double radius, double line, Colour colour);
    void fillEllipse(double cx, double cy, double rx, double ry, Colour colour);
    void strokeEllipse(double cx, double cy, double rx, double ry, double line, Colour colour);
    void line(double x1, double y1, double x2, double y2, double width, Colour colour);
    void fillPolygon(const std::vector<double>& xy, Colour colour);
    void verticalGradient(double y1, double y2, Colour top, Colour bottom);

    std::vector<unsigned char> pngBytes() const;

private:
    void roundedRectPath(double x, double y, double width, double height, double radius);
    void setColour(Colour colour);
    // The ellipse as the current path; false (and no path) when it has no area.
    bool ellipsePath(double cx, double cy, double rx, double ry);

    int width_;
    int height_;
    // Must stay declared before cr_: members are initialised in this order, and the context is
    // made from the surface.
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
