/*
 * Compares two pictures pixel by pixel and returns a gtest result that carries the figures. Both
 * are converted to one 32-bit format, then a single pass counts the pixels beyond the tolerance,
 * finds the worst difference and paints a picture of the differences. That picture reaches the
 * disk only when the comparison fails.
 */
#include "GlesPictureCompare.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Color.h"
#include "engine/render/PngFile.h"

namespace render_test {
using namespace engine;
namespace {

// Works only on surfaces with four bytes per pixel. `pitch` is in bytes, so the row is found
// through a byte pointer before the cast to `Uint32`.
Color4B argbAt(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Color4B c;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Makes a new surface, which the caller frees.
SDL_Surface* asArgb(SDL_Surface* surface) { return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0); }

}  // namespace

::testing::AssertionResult picturesAgree(const testing_support::AsSurface& actual,
                                         const testing_support::AsSurface& expected, Tolerance tolerance,
                                         const std::string& diffPath) {
    // Returns before any surface is made, so a difference in size leaves no picture behind.
    if (actual->w != expected->w || actual->h != expected->h)
        return ::testing::AssertionFailure()
               << "size " << actual->w << "x" << actual->h << ", expected " << expected->w << "x" << expected->h;
    SDL_Surface* a8 = asArgb(actual);
    SDL_Surface* e8 = asArgb(expected);
    SDL_Surface* diff = SDL_CreateRGBSurfaceWithFormat(0, actual->w, actual->h, 32, SDL_PIXELFORMAT_ARGB8888);
    long beyond = 0;
    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < actual->h; ++y)
        for (int x = 0; x < actual->w; ++x) {
            const Color4B a = argbAt(a8, x, y), e = argbAt(e8, x, y);
            // The largest difference among the four channels counts, alpha included: 3, 0, 12 and
            // 0 give 12.
            const int d =
                std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
            // The strict comparison keeps the first of several equally bad pixels, in row order.
            if (d > worst) worst = d, worstX = x, worstY = y;
            if (d > tolerance.channel) ++beyond;
            // Differences in red over a dimmed copy of the expected picture.
            const Uint32 shown = d > tolerance.channel
                                     ? 0xff000000u | Uint32(std::min(255, 128 + d)) << 16
                                     : 0xff000000u | Uint32(e.r / 3) << 16 | Uint32(e.g / 3) << 8 | Uint32(e.b / 3);
            // A difference of 10 beyond the tolerance gives red 138; from 127 on it stays at 255.
            // `pitch` is divided by 4 to count pixels.
            static_cast<Uint32*>(diff->pixels)[y * diff->pitch / 4 + x] = shown;
        }
    // For 96 × 96 pixels a `shareBeyond` of 0.01 lets 92 of the 9216 differ.
    const double share = double(beyond) / (double(actual->w) * actual->h);
    ::testing::AssertionResult result = share <= tolerance.shareBeyond && worst <= tolerance.worst
                                            ? ::testing::AssertionSuccess()
                                            : ::testing::AssertionFailure();
    result << 100 * share << " % of the pixels differ by more than " << tolerance.channel << " levels (at most "
           << 100 * tolerance.shareBeyond << " % may); the worst, by " << worst << ", at (" << worstX << ", " << worstY
           << ")";
    if (!result) {
        // Trouble with the folder doesn't throw and leaves the verdict as it is.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(diffPath).parent_path(), ignored);
        std::string error;
        testing_support::savePng(diff, diffPath, false, error);
        result << "; differences drawn in " << diffPath;
    }
    SDL_FreeSurface(diff);
    SDL_FreeSurface(a8);
    SDL_FreeSurface(e8);
    return result;
}

}  // namespace render_test
