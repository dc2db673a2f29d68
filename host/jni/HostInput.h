#pragma once
// One input event as the host delivered it, waiting for the engine's thread: a pointer in
// view pixels (origin top-left), a key, or a refusal of bad input, logged when handled.
#include <string>

struct HostInput {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyReleased, Refused };

    Kind kind = Kind::Refused;
    int code = 0;  // the pointer id, or the host's key code
    float x = 0;
    float y = 0;
    std::string refusal;  // Refused only: the log line
};
