#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace runner {

// One checked line of a runner script.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, KeyBack, Background, Foreground, Host, Shot, Quit, Monkey };

    Kind kind = Kind::Quit;
    int line = 0;
    double seconds = 0;             // Wait
    engine::Vec2 point;             // Tap, Down, Move, Up: a design-space point
    int finger = 0;                 // Tap, Down, Move, Up: the touch's id (scripts use 0)
    std::uint64_t count = 0;        // Monkey: how many random events
    std::string name;               // Host: the callback; Shot: the picture's name
    std::vector<std::string> args;  // Host: the callback's arguments, as written

    // Wait: round(seconds × 60) frames. The parser caps seconds far below where 64 bits of frames
    // (or a double's exact integers) run out.
    std::int64_t waitFrames() const { return std::llround(seconds * 60); }
};

}  // namespace runner
