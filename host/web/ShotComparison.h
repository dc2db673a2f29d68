#pragma once
#include <string>

struct SDL_Surface;

namespace web {

// A shot the page drew against the same shot of the desktop runner.
class ShotComparison {
public:
    // Each channel within `channel` levels, except for at most `shareBeyond` of the pixels
    // (edges of rotated and mesh-drawn pictures, where two GL implementations filter and
    // rasterise a little differently).
    struct Tolerance {
        int channel;
        double shareBeyond;
    };
    // What the desktop's two drawing paths are held to on the tour: two GL stacks differ less.
    static constexpr Tolerance kParity{6, 0.04};

    struct Result {
        bool agree;
        std::string text;  // what differs, in a few words
    };
    static Result compare(SDL_Surface* actual, SDL_Surface* expected, Tolerance tolerance);
};

}  // namespace web
