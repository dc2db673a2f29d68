#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/runner/ScriptCommand.h"

namespace runner {

// The runner's script played one engine frame at a time, so a page can spread it over the
// browser's animation frames. It keeps the desktop runner's order exactly: a wait is that many
// frames, a tap is a finger down and a frame then the finger up and a frame, every other input
// or lifecycle line is followed by one frame, a host callback and a shot take none. The same
// script and seed therefore reach every shot at the same engine time on both hosts.
class ScriptStepper {
public:
    struct Actions {
        std::function<void(const runner::ScriptCommand& command)> input;  // down, move, up, back, lifecycle, host
        std::function<bool(const std::string& name)> shot;                // false: the run fails
        std::function<void()> frame;                                      // one engine frame of 1/60 s
    };
    enum class State { Running, Finished, Failed };

    ScriptStepper(std::vector<runner::ScriptCommand> commands, Actions actions);

    // Runs commands up to and including the next engine frame; Finished after the last line or
    // a quit, Failed when a shot failed or the script asks for something a page cannot do.
    State step();
    State state() const { return state_; }
    const std::string& failure() const { return failure_; }

private:
    void execute(const runner::ScriptCommand& command);

    std::vector<runner::ScriptCommand> commands_;
    Actions actions_;
    std::size_t next_ = 0;
    std::int64_t framesOwed_ = 0;
    State state_ = State::Running;
    std::string failure_;
};

}  // namespace runner
