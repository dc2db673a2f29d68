#pragma once
// The white symbols on the round buttons, drawn into a square of the given centre and radius.

#include <string>

#include "Canvas.h"

class IconArt {
public:
    // False when the icon name is unknown.
    static bool draw(Canvas& canvas, const std::string& icon, double cx, double cy, double r);
    static void slash(Canvas& canvas, double cx, double cy, double r);
};
