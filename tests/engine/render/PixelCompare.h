#pragma once
// Pixel-by-pixel comparison of two drawn pictures, for tests that check one way of drawing
// against another (a cut copy against an uncut one, one renderer against another).
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace render_test {

// The pixel at (x, y) as 0xAARRGGBB, whatever the surface's format.
inline Uint32 argbAt(SDL_Surface* surface, int x, int y) {
    Uint32 pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(&pixel, 1, 1, 32, 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_BlendMode mode;
    SDL_GetSurfaceBlendMode(surface, &mode);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_Rect to{0, 0, 1, 1};
    SDL_BlitSurface(surface, &one, target, &to);
    SDL_SetSurfaceBlendMode(surface, mode);
    SDL_FreeSurface(target);
    return pixel;
}

inline std::string hexOf(Uint32 argb) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", unsigned(argb));
    return text;
}

inline int channelGap(Uint32 a, Uint32 b) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8)
        gap = std::max(gap, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return gap;
}

// Every colour channel of `actual` within `tolerance` of `expected`, whose picture is read from
// (offsetX, offsetY) on; the alpha channel is left out (an output's alpha shows nothing).
inline ::testing::AssertionResult samePixels(SDL_Surface* actual, SDL_Surface* expected, int tolerance, int offsetX = 0,
                                             int offsetY = 0) {
    if (offsetX < 0 || offsetY < 0 || expected->w < actual->w + offsetX || expected->h < actual->h + offsetY)
        return ::testing::AssertionFailure() << "the expected picture does not cover the actual one";
    int worst = -1, worstX = 0, worstY = 0;
    for (int y = 0; y < actual->h; ++y)
        for (int x = 0; x < actual->w; ++x) {
            const int gap =
                channelGap(argbAt(actual, x, y) & 0xffffff, argbAt(expected, x + offsetX, y + offsetY) & 0xffffff);
            if (gap > worst) worst = gap, worstX = x, worstY = y;
        }
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << worstX << ", " << worstY << ") differs by " << worst << " ("
                                         << hexOf(argbAt(actual, worstX, worstY)) << " against "
                                         << hexOf(argbAt(expected, worstX + offsetX, worstY + offsetY)) << ")";
}

}  // namespace render_test
