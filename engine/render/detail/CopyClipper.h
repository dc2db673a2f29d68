#pragma once
#include <SDL.h>
#include <optional>

namespace engine {

// How an upright copy of a texture rectangle onto a screen rectangle is cut
// to the output before SDL draws it. SDL's software renderer scales a whole
// copy before clipping it (a picture scaled up 17 times costs gigabytes), and
// its source rectangles are whole texels, so a cut scaled copy is drawn in two
// steps: the texels that show (and one more on each side, so smoothing at the
// cut matches the uncut picture) are scaled into a stage, and the part of the
// stage that lands on the output is copied there unscaled.
struct CopyClipper {
    SDL_Rect source;     // texels read
    SDL_Rect visible;    // output pixels written
    SDL_Rect staged;     // scaled: the stage's picture, {0, 0, w, h}; unscaled: unused
    SDL_Rect stagePart;  // scaled: where `visible` lies in the stage
    bool scaled;

    // Nothing when no pixel of the copy lands on a width × height output.
    static std::optional<CopyClipper> plan(const SDL_Rect& source, const SDL_FRect& destination, int width, int height);
};

}  // namespace engine
