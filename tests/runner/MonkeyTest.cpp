// The monkey: random events after the script, the same for the same seed, and a book that is
// not left stuck by them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "BookProgram.h"
#include "RunnerTest.h"
#include "host/desktop/Monkey.h"
#include "support/TempFolder.h"

namespace runner_test {
namespace {
using runner::ScriptCommand;

std::vector<std::string> lines(const std::vector<TraceEvent>& events) {
    std::vector<std::string> all;
    for (const TraceEvent& event : events) all.push_back(event.line);
    return all;
}

// Where the monkey's "done" line is in the trace; the size of the trace when it is missing.
std::size_t monkeyDone(const std::vector<TraceEvent>& events) {
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].ev == "log" && events[i].field.at("tag") == "monkey" && events[i].field.at("text") == "done")
            return i;
    return events.size();
}

class MonkeyRunTest : public RunnerTest {
protected:
    std::vector<TraceEvent> monkeyRun(std::uint64_t seed, std::uint64_t events, const std::string& script) {
        runner::RunnerOptions o = options();
        o.seed = seed;
        o.monkey = events;
        EXPECT_EQ(run(script, o), 0) << err;
        return trace();
    }
};

TEST_F(MonkeyRunTest, TheSameSeedGivesTheSameRun) {
    const auto first = lines(monkeyRun(5, 400, "wait 0.1\n"));
    const auto again = lines(monkeyRun(5, 400, "wait 0.1\n"));
    const auto other = lines(monkeyRun(6, 400, "wait 0.1\n"));
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(MonkeyRunTest, StartsWhereTheScriptEndsAndLeavesNoFingerDown) {
    const std::vector<TraceEvent> events = monkeyRun(3, 300, "host saveShareCallback\n");
    ASSERT_FALSE(events.empty());
    const auto callbacks = this->events("callback");
    ASSERT_FALSE(callbacks.empty());
    EXPECT_EQ(callbacks[0].field.at("name"), "saveShareCallback");
    EXPECT_GT(callbacks.size(), 3u) << "the monkey sends host callbacks too";
    const auto said = logTexts("monkey");
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "300 random events from seed 3");
    EXPECT_EQ(said[1], "done");
    // Every finger that went down came up again.
    int down = 0;
    for (const std::string& text : logTexts("test")) {
        down += text.rfind("down", 0) == 0;
        down -= text.rfind("up", 0) == 0;
    }
    EXPECT_EQ(down, 0);
}

// One line on the console: what was sent, and every screen the trace saw come in meanwhile.
TEST_F(MonkeyRunTest, SumsUpWhatItSentAndWhichScreensItSaw) {
    const std::vector<TraceEvent> events = monkeyRun(4, 300, "wait 0.5\n");
    std::vector<std::pair<std::string, int>> visits;
    bool started = false;
    for (const TraceEvent& event : events) {
        started |= event.ev == "log" && event.field.at("tag") == "monkey";
        if (!started || event.ev != "scene") continue;
        const std::string& name = event.field.at("name");
        auto known = std::find_if(visits.begin(), visits.end(), [&](const auto& v) { return v.first == name; });
        if (known == visits.end())
            visits.emplace_back(name, 1);
        else
            ++known->second;
    }
    ASSERT_FALSE(visits.empty()) << "the test application turns to its second screen under taps";
    std::string seen;
    for (const auto& [name, times] : visits) seen += (seen.empty() ? "" : ", ") + name + " " + std::to_string(times);
    EXPECT_NE(out.find("picturebook: the monkey sent 300 events from seed 4; screens visited: " + seen + "\n"),
              std::string::npos)
        << out;
}

// Every kind of event comes up, and nothing but touches, keys, lifecycle, host callbacks and waits.
TEST(Monkey, SendsEveryKindOfEvent) {
    using Kind = ScriptCommand::Kind;
    desktop::Monkey monkey(11);
    std::map<Kind, int> seen;
    std::map<std::string, int> callbacks;
    bool secondFinger = false, offScreen = false;
    for (int i = 0; i < 5000; ++i)
        for (const ScriptCommand& c : monkey.next()) {
            ++seen[c.kind];
            if (c.kind == Kind::Host) ++callbacks[c.name];
            secondFinger |= c.finger == 1;
            offScreen |= c.kind == Kind::Tap && (c.point.x < 0 || c.point.y > 1024);
            EXPECT_NE(c.kind, Kind::Shot);
            EXPECT_NE(c.kind, Kind::Quit);
            EXPECT_NE(c.kind, Kind::Monkey);
        }
    for (Kind kind : {Kind::Wait, Kind::Tap, Kind::Down, Kind::Move, Kind::Up, Kind::KeyBack, Kind::Background,
                      Kind::Foreground, Kind::Host})
        EXPECT_GT(seen[kind], 0) << int(kind);
    EXPECT_EQ(callbacks.size(), 4u);
    EXPECT_TRUE(secondFinger);
    EXPECT_TRUE(offScreen);
}

// The real book under the monkey, then the way home a reader would take: the banner room given
// back, the back key until home, and the play button. Home and a page must still come.
TEST(BookMonkeyTest, TheBookStillReachesHomeAndAPage) {
    if (!BookProgram::available()) GTEST_SKIP() << "no book program in this build";
    const TempFolder temp("book-monkey");
    const std::string& folder = temp.path();
    std::ofstream(folder + "/after.pbs") << "monkey " << PB_MONKEY_EVENTS << "\n"
                                         << "host ScaleMyView 99\nwait 3\n"
                                            "key back\nwait 3\nkey back\nwait 3\nkey back\nwait 6\n"
                                            "tap 358 520\nwait 3\n";
    const BookRun run = BookProgram::run(folder, {"--script", folder + "/after.pbs"});
    ASSERT_EQ(run.status, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    const std::size_t done = monkeyDone(run.trace);
    ASSERT_LT(done, run.trace.size()) << "the monkey did not finish";
    // The screen the monkey left the book on, then every screen after it.
    std::vector<std::string> after;
    for (std::size_t i = 0; i < run.trace.size(); ++i)
        if (run.trace[i].ev == "scene" && (i > done || after.empty()))
            after.push_back(run.trace[i].field.at("name"));
        else if (run.trace[i].ev == "scene" && i < done)
            after.back() = run.trace[i].field.at("name");
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[after.size() - 2], "Mainscreen");
    EXPECT_EQ(after.back(), "Levelscreen");
    // Thousands of events, and the console holds nine lines of progress (every tenth of the
    // way), the summary and where the trace went.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 11) << run.out;
    const std::string tenth = std::to_string(PB_MONKEY_EVENTS / 10) + " of " + std::to_string(PB_MONKEY_EVENTS);
    EXPECT_NE(run.out.find("picturebook: the monkey has sent " + tenth + " events\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.problemLines(), std::vector<std::string>{}) << run.err.substr(0, 4000);
}

}  // namespace
}  // namespace runner_test
