#pragma once
// One tap test of the home screen: a hit test on the touch (in the picture layer's space), a
// guard, the response, and which of the following tests a response rules out. The home screen
// walks its tests in order and one touch may answer several of them.
#include <functional>

#include "engine/base/Geometry.h"

struct HomeTapRule {
    enum class After {
        Continue,  // the next tests still look at the touch
        SkipNext,  // the next test is skipped (the two squirrels overlap)
        Stop,      // no later test looks at the touch
    };

    std::function<bool(const engine::Vec2& touch)> hits;
    std::function<bool()> allows;  // empty: always allowed
    std::function<void()> respond;
    After after = After::Continue;

    bool fires(const engine::Vec2& touch) const { return hits(touch) && (!allows || allows()); }
};
