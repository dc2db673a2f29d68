#include "host/web/ShotComparison.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace web {

ShotComparison::Result ShotComparison::compare(SDL_Surface* actual, SDL_Surface* expected, Tolerance tolerance) {
    if (actual->w != expected->w || actual->h != expected->h)
        return {false, "size " + std::to_string(actual->w) + "x" + std::to_string(actual->h) + ", expected " +
                           std::to_string(expected->w) + "x" + std::to_string(expected->h)};
    SDL_Surface* a = SDL_ConvertSurfaceFormat(actual, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_Surface* e = SDL_ConvertSurfaceFormat(expected, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!a || !e) {
        if (a) SDL_FreeSurface(a);
        if (e) SDL_FreeSurface(e);
        return {false, std::string("cannot read the pixels: ") + SDL_GetError()};
    }
    long beyond = 0;
    int worst = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rowE = static_cast<const Uint8*>(e->pixels) + y * e->pitch;
        for (int x = 0; x < a->w; ++x) {
            int d = 0;
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(rowA[4 * x + c] - rowE[4 * x + c]));
            worst = std::max(worst, d);
            if (d > tolerance.channel) ++beyond;
        }
    }
    const double share = double(beyond) / (double(a->w) * a->h);
    SDL_FreeSurface(a);
    SDL_FreeSurface(e);
    char text[96];
    std::snprintf(text, sizeof text, "%.2f %% of the pixels beyond %d levels, the worst %d", 100 * share,
                  tolerance.channel, worst);
    return {share <= tolerance.shareBeyond, text};
}

}  // namespace web
