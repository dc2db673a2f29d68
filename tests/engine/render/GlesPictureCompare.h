#pragma once
// Pictures drawn two ways (OpenGL ES 2 and the software renderer) compared
// within a tolerance, with a picture of the differences on failure.
#include <gtest/gtest.h>

#include <SDL.h>
#include <string>

#include "support/SurfacePictures.h"

namespace render_test {

// How far two pictures may differ: each channel within `channel` levels, except
// for at most `shareBeyond` of the pixels (anti-aliased edges, rounding of
// positions between pixels), and never more than `worst` levels anywhere.
struct Tolerance {
    int channel = 4;
    double shareBeyond = 0.01;
    int worst = 255;
};

// Compares pixel by pixel; on failure writes a picture of the differences to `diffPath` and names it.
::testing::AssertionResult picturesAgree(const testing_support::AsSurface& actual,
                                         const testing_support::AsSurface& expected, Tolerance tolerance,
                                         const std::string& diffPath);

}  // namespace render_test
