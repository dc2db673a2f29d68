#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "host/runner/ScriptCommand.h"

namespace desktop {

// Random input for soak and robustness runs: each event is a short run of script commands
// (a tap, a drag, a two-finger gesture, a lone touch phase, the back key, a trip to the
// background and back, one of the four host callbacks, or a pause of up to 3 s), aimed
// anywhere on the design space and a little beyond it. The same seed gives the same events.
class Monkey {
public:
    explicit Monkey(std::uint64_t seed) : random_(seed ^ kSalt) {}

    // The commands of the next event, in order.
    std::vector<runner::ScriptCommand> next();
    // Lifts every finger the events left down, as a hand leaving the screen does.
    std::vector<runner::ScriptCommand> release();

private:
    // Keeps the monkey's draws apart from the book's, which `--seed` seeds with the same number.
    static constexpr std::uint64_t kSalt = 0x6D6F6E6B6579ULL;

    std::uint32_t below(std::uint32_t bound) { return random_.next() % bound; }
    engine::Vec2 point();
    runner::ScriptCommand touch(runner::ScriptCommand::Kind kind, engine::Vec2 at, int finger = 0);
    runner::ScriptCommand wait(int frames);
    std::string scaleText();
    void drag(std::vector<runner::ScriptCommand>& out);
    void pinch(std::vector<runner::ScriptCommand>& out);
    void callback(std::vector<runner::ScriptCommand>& out);

    void track(const runner::ScriptCommand& command);

    static constexpr int kFingers = 2;
    engine::SeededRandom random_;
    bool down_[kFingers] = {false, false};
    engine::Vec2 at_[kFingers];
};

}  // namespace desktop
