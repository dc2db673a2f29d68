#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/runner/ScriptCommand.h"

namespace engine {
class Application;
}

namespace runner {

// What a script's input, lifecycle and host-callback lines do to the module, the same on every
// host that plays scripts (the runner, the web page), and which of them the runner follows
// with a frame.
class ScriptInput {
public:
    using Deliver = std::function<void(const std::string& callback, const std::vector<std::string>& args)>;

    // The engine's code of the device's back key.
    static constexpr int kBackKey = 6;

    // Down, Move, Up, KeyBack, Background, Foreground and Host lines; false, doing nothing,
    // for every other line (waits, taps, shots, quit and monkey are the host's own).
    static bool apply(const ScriptCommand& command, engine::Application& app, const Deliver& deliver);
    // Every input and lifecycle line lets one frame run after it.
    static bool followedByFrame(ScriptCommand::Kind kind);
};

}  // namespace runner
