// The web page plays scripts frame by frame (host/web/ScriptStepper); the runner plays them in
// one go. Both must reach every line at the same engine time, or the page's shots would show
// other moments than the desktop's.
#include <cmath>

#include "RunnerTest.h"
#include "host/runner/ScriptParser.h"
#include "host/runner/ScriptStepper.h"

namespace runner_test {
namespace {
using Kind = runner::ScriptCommand::Kind;

// A shot after every kind of line, so a line that takes one frame too many or too few shows.
const char* const kScript =
    "shot at_start\n"
    "wait 0.5\n"
    "shot after_wait\n"
    "tap 100 200\n"
    "shot after_tap\n"
    "down 10 20\n"
    "move 30 40\n"
    "shot after_move\n"
    "up 30 40\n"
    "key back\n"
    "shot after_key\n"
    "background\n"
    "foreground\n"
    "shot after_lifecycle\n"
    "host ScaleMyView 91\n"
    "shot after_host\n"
    "wait 0.01\n"
    "shot after_short_wait\n"
    "quit\n"
    "shot never\n";

// What one pass through a script left behind. `end` starts as Running, which is what lets the loop
// in stepThrough begin.
struct Stepped {
    std::vector<std::pair<std::string, double>> shots;  // name, engine time
    std::vector<Kind> inputs;
    runner::ScriptStepper::State end = runner::ScriptStepper::State::Running;
};

// Plays a script through a stepper whose three callbacks only record: inputs are listed by kind,
// shots by name and time, and the third counts frames. `shotsSucceed` is the answer given for each
// shot, so false plays a shot that could not be taken.
Stepped stepThrough(const std::string& script, bool shotsSucceed = true) {
    Stepped stepped;
    std::int64_t frames = 0;
    runner::ScriptStepper stepper(runner::ScriptParser::parse(script, "test.pbs").commands,
                                  {[&](const runner::ScriptCommand& c) { stepped.inputs.push_back(c.kind); },
                                   [&](const std::string& name) {
                                       // Time is the number of frames advanced so far over 60: 30
                                       // frames give 0.5, and a shot before the first frame gives
                                       // 0. The name is recorded even when the shot then reports
                                       // failure.
                                       stepped.shots.emplace_back(name, double(frames) / 60);
                                       return shotsSucceed;
                                   },
                                   [&] { ++frames; }});
    // The bound keeps a stepper that never ends from hanging the test; `end` then stays Running
    // and the state checks fail.
    for (int guard = 0; guard < 100000 && stepped.end == runner::ScriptStepper::State::Running; ++guard)
        stepped.end = stepper.step();
    return stepped;
}

class ScriptStepperTest : public RunnerTest {};

TEST_F(ScriptStepperTest, ReachesEveryShotAtTheRunnersEngineTime) {
    ASSERT_EQ(run(std::string(kScript)), 0) << err;
    const std::vector<TraceEvent> runnerShots = events("shot");
    const Stepped stepped = stepThrough(kScript);
    EXPECT_EQ(stepped.end, runner::ScriptStepper::State::Finished);
    ASSERT_EQ(stepped.shots.size(), runnerShots.size());
    // Rounding to milliseconds moves a time by at most 0.0005, so 31 frames, 0.51667, may be
    // traced as 0.517. One frame too many is off by 0.0167 and fails.
    for (std::size_t i = 0; i < runnerShots.size(); ++i) {
        EXPECT_NE(runnerShots[i].field.at("file").find(stepped.shots[i].first), std::string::npos);
        // The trace stamps milliseconds.
        EXPECT_NEAR(stepped.shots[i].second, runnerShots[i].t, 0.0006) << stepped.shots[i].first;
    }
}

TEST_F(ScriptStepperTest, HandsOnEveryInputLineInOrderWithATapAsDownAndUp) {
    // Eight input lines give nine inputs because the tap counts twice. Waits, shots and the quit
    // must not show up here.
    const Stepped stepped = stepThrough(kScript);
    EXPECT_EQ(stepped.inputs, (std::vector<Kind>{Kind::Down, Kind::Up, Kind::Down, Kind::Move, Kind::Up, Kind::KeyBack,
                                                 Kind::Background, Kind::Foreground, Kind::Host}));
}

TEST_F(ScriptStepperTest, StopsAtAFailedShotOrAMonkeyAndSaysWhichLine) {
    const Stepped failedShot = stepThrough("wait 0.1\nshot broken\nwait 1\n", false);
    EXPECT_EQ(failedShot.end, runner::ScriptStepper::State::Failed);
    const Stepped monkey = stepThrough("wait 0.1\nmonkey 10\nshot never\n");
    EXPECT_EQ(monkey.end, runner::ScriptStepper::State::Failed);
    EXPECT_TRUE(monkey.shots.empty());

    runner::ScriptStepper stepper(
        runner::ScriptParser::parse("wait 0.1\nmonkey 10\n", "t.pbs").commands,
        {[](const runner::ScriptCommand&) {}, [](const std::string&) { return true; }, [] {}});
    while (stepper.step() == runner::ScriptStepper::State::Running) {
    }
    EXPECT_EQ(stepper.failure(), "line 2: the page plays no monkey");
}

}  // namespace
}  // namespace runner_test
