/*
 * Plays a list of commands as steps of one engine frame each. A command acts at once and notes how
 * many frames it owes; each step pays off one frame and takes up further commands only when none
 * is owed. Lines that owe nothing therefore run in the same step as the line after them.
 */
#include "host/runner/ScriptStepper.h"

#include "host/runner/ScriptInput.h"

namespace runner {
namespace {
using Kind = runner::ScriptCommand::Kind;

// A tap is two lines of the same finger and point, each followed by its frame.
std::vector<runner::ScriptCommand> withTapsSplit(std::vector<runner::ScriptCommand> commands) {
    std::vector<runner::ScriptCommand> split;
    split.reserve(commands.size());
    for (runner::ScriptCommand& command : commands) {
        if (command.kind != Kind::Tap) {
            split.push_back(std::move(command));
            continue;
        }
        runner::ScriptCommand down = command, up = command;
        down.kind = Kind::Down;
        up.kind = Kind::Up;
        split.push_back(std::move(down));
        split.push_back(std::move(up));
    }
    return split;
}

}  // namespace

ScriptStepper::ScriptStepper(std::vector<runner::ScriptCommand> commands, Actions actions)
    : commands_(withTapsSplit(std::move(commands))), actions_(std::move(actions)) {}

ScriptStepper::State ScriptStepper::step() {
    // With `down 1 2` and `wait 0.05`, the first step delivers the touch and runs its frame, the
    // next three run the wait's 3 frames, and the fifth reaches the end of the list and finishes
    // without a frame.
    while (state_ == State::Running && framesOwed_ == 0) {
        if (next_ == commands_.size()) {
            state_ = State::Finished;
            break;
        }
        execute(commands_[next_++]);
    }
    if (state_ == State::Running) {
        --framesOwed_;
        actions_.frame();
    }
    return state_;
}

void ScriptStepper::execute(const runner::ScriptCommand& command) {
    switch (command.kind) {
        // Assigning loses nothing, since step calls this only when no frame is owed.
        case Kind::Wait: framesOwed_ = command.waitFrames(); return;
        case Kind::Quit: state_ = State::Finished; return;
        case Kind::Monkey:
            failure_ = "line " + std::to_string(command.line) + ": the page plays no monkey";
            state_ = State::Failed;
            return;
        case Kind::Shot:
            if (!actions_.shot(command.name)) {
                failure_ = "line " + std::to_string(command.line) + ": cannot take the shot '" + command.name + "'";
                state_ = State::Failed;
            }
            return;
        default: break;
    }
    // The input goes in before its frame is run, so that frame already sees it.
    actions_.input(command);
    if (runner::ScriptInput::followedByFrame(command.kind)) framesOwed_ = 1;
}

}  // namespace runner
