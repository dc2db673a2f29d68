/*
 * Runs whole scripts headless and checks what they leave behind: exit status, console text, trace
 * events and picture files. Several tests share one script through ShortScriptTest, which runs it
 * before each test and keeps the parsed trace; the others run short scripts of their own.
 * Parameterised fixtures repeat a run for different console levels, commands and frame sizes.
 * Expected times are counted in frames of a sixtieth of a second and compared with the stamps in
 * the trace, not with a clock.
 */
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <regex>

#include "RunnerTest.h"

namespace runner_test {
namespace {
namespace fs = std::filesystem;

// Lasts 98 frames: 30 for the first wait, 2 for the tap, 3 for down, move and up, 2 for background
// and foreground, 1 for the key and 60 for the last wait. Host callbacks take none. The tests
// below rely on its single shot and on the order of its touches.
const char* const kShortScript =
    "# a comment, then a blank line\n"
    "\n"
    "wait 0.5\n"
    "tap 100 200\n"
    "down 10 20\n"
    "move 30 40\n"
    "up 30 40\n"
    "background\n"
    "foreground\n"
    "host ScaleMyView 91\n"
    "host isAdColonyAdAvailable\n"
    "key back\n"
    "wait 1\n"
    "shot home\n";

// Returns the first match, or null. With an empty key the kind of event is enough; otherwise an
// event without that field is passed over. The pointer leads into the vector given, so it must not
// be kept when that vector is a temporary.
const TraceEvent* find(const std::vector<TraceEvent>& events, const std::string& ev, const std::string& key = "",
                       const std::string& value = "") {
    for (const TraceEvent& e : events)
        if (e.ev == ev && (key.empty() || (e.field.count(key) && e.field.at(key) == value))) return &e;
    return nullptr;
}

// The member events hides the base class method of that name and holds the trace of the run in
// SetUp. A further run in a test replaces the trace file but not this copy, while logTexts reads
// the file again.
class ShortScriptTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        ASSERT_EQ(run(std::string(kShortScript)), 0) << err;
        events = trace();
    }
    std::vector<TraceEvent> events;
};

TEST_F(ShortScriptTest, EveryLineIsAStampedJsonObject) {
    ASSERT_FALSE(events.empty());
    const std::regex stamp(R"(^\{"t":[0-9]+\.[0-9]{3},"ev":"[a-z]+",.*\}$)");
    double previous = 0;
    for (const TraceEvent& e : events) {
        EXPECT_FALSE(e.field.count("error")) << e.line;
        EXPECT_TRUE(std::regex_match(e.line, stamp)) << e.line;
        // Equal stamps are fine, since several events can fall in one frame.
        EXPECT_GE(e.t, previous) << e.line;
        previous = e.t;
    }
}

TEST_F(ShortScriptTest, LaunchHappensAtTimeZero) {
    const TraceEvent* host = find(events, "host", "method", "call_multilang");
    ASSERT_TRUE(host);
    EXPECT_EQ(host->t, 0);
    EXPECT_EQ(host->field.at("class"), "activity");
    EXPECT_EQ(host->field.at("sig"), "(Ljava/lang/String;)V");
    EXPECT_EQ(host->field.at("args"), "de");  // --lang reaches the application unchanged
    EXPECT_FALSE(find(events, "host", "method", "noSuchMethod"));
    const TraceEvent* scene = find(events, "scene");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->field.at("name"), "TestScreen");
    // The first screen comes in at frame 1, not at launch. 1/60 is 0.01667 and the trace writes
    // 0.017, which the tolerance covers.
    EXPECT_NEAR(scene->t, 1.0 / 60, 1e-3);
}

TEST_F(ShortScriptTest, StoreWritesKeepTheirTypes) {
    const TraceEvent* count = find(events, "store", "key", "Launches");
    const TraceEvent* greeting = find(events, "store", "key", "Greeting");
    ASSERT_TRUE(count && greeting);
    // Searched in the raw line because the fields are compared as text, where the number 1 and the
    // string "1" would look alike.
    EXPECT_NE(count->line.find(R"("type":"int","value":1})"), std::string::npos) << count->line;
    EXPECT_EQ(greeting->field.at("value"), "say \"hi\"");
    EXPECT_TRUE(fs::exists(tempDir() + "/data/UserDefault.sqlite"));
}

TEST_F(ShortScriptTest, SoundCallsAreTraced) {
    const TraceEvent* play = find(events, "effect", "op", "play");
    ASSERT_TRUE(play);
    // The match ends before the id's value, which is not fixed; it only has to differ from 0.
    EXPECT_NE(play->line.find(R"("file":"chime.wav","loop":false,"pitch":1,"pan":0,"gain":0.5,"id":)"),
              std::string::npos)
        << play->line;
    EXPECT_NE(play->field.at("id"), "0");
    EXPECT_TRUE(find(events, "effect", "op", "pauseAll"));
    EXPECT_TRUE(find(events, "effect", "op", "resumeAll"));
}

// Headless, a sound file that is not there says so in the log, as the device backend does.
TEST_F(ShortScriptTest, AMissingSoundIsLoggedHeadless) {
    EXPECT_EQ(logTexts("AudioEngine"), std::vector<std::string>{"cannot play chime.wav: no such file"});
}

// Each run installs its assets anew: a sound that failed in an earlier run of the same process
// is tried and said again, once.
TEST_F(ShortScriptTest, EachRunInTheSameProcessSaysAMissingSoundOnce) {
    // SetUp has already made one run, so these are the second and third in this process. A list of
    // exactly one text fails both when the message is missing and when it is repeated.
    for (int again = 0; again < 2; ++again) {
        ASSERT_EQ(run(std::string(kShortScript)), 0) << err;
        EXPECT_EQ(logTexts("AudioEngine"), std::vector<std::string>{"cannot play chime.wav: no such file"});
    }
}

TEST_F(ShortScriptTest, TouchesArriveAtTheirDesignPoints) {
    // The second text is the random draw that the seed test below reads; it is compared with
    // itself, so its value does not matter here. One "tick" fits: the first is due about frame 61,
    // a second about frame 121, after the script's 98 frames.
    EXPECT_EQ(logTexts("test"),
              (std::vector<std::string>{"launched", logTexts("test")[1], "down 100 200", "up 100 200", "down 10 20",
                                        "move 30 40", "up 30 40", "background", "foreground", "tick"}));
}

TEST_F(ShortScriptTest, CallbacksAreTracedBeforeTheyRun) {
    const TraceEvent* callback = find(events, "callback", "name", "ScaleMyView");
    ASSERT_TRUE(callback);
    EXPECT_EQ(callback->field.at("args"), "91");
    EXPECT_EQ(logTexts("callback"), std::vector<std::string>{"ScaleMyView 91"});
    const TraceEvent* message = find(events, "message");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->field.at("title"), "AdColony ad Available");
}

// What a headless run prints by default and with --verbose; the trace has everything either way.
struct ConsoleCase {
    const char* what;
    bool verbose;
    bool quiet;  // only warnings, errors and where the output went
};

class ConsoleTest : public RunnerTest, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(ConsoleTest, ShowsWhatTheUserAskedFor) {
    runner::RunnerOptions o = options();
    o.verbose = GetParam().verbose;
    ASSERT_EQ(run(std::string(kShortScript), o), 0) << err;
    const bool shown = !GetParam().quiet;
    // Comparing with shown tests both ways: the text must be there when asked for and absent when
    // quiet. The warning below is expected at either level.
    EXPECT_EQ(out.find("host: activity.call_multilang(\"de\")") != std::string::npos, shown) << out;
    EXPECT_EQ(out.find("message: AdColony ad Available") != std::string::npos, shown) << out;
    EXPECT_EQ(err.find("D/test: launched") != std::string::npos, shown) << err;
    EXPECT_NE(err.find("W/AudioEngine: cannot play chime.wav: no such file"), std::string::npos) << err;
    const std::string where =
        "picturebook: 1 shot, index.html and contact-sheet.png in " + o.shots + " and the trace in " + o.trace + "\n";
    EXPECT_NE(out.find(where), std::string::npos) << out;
    // When quiet, the summary must be the whole of standard output, so any other line printed
    // there fails the test.
    if (GetParam().quiet) {
        EXPECT_EQ(out, where);
    }
    EXPECT_TRUE(find(trace(), "log", "text", "launched"));
    EXPECT_TRUE(find(trace(), "host", "method", "call_multilang"));
}

// The text in what becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, ConsoleTest,
                         ::testing::Values(ConsoleCase{"by_default", false, true}, ConsoleCase{"verbose", true, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ShortScriptTest, TransitionsAndTheirScenes) {
    const TraceEvent* transition = find(events, "transition");
    ASSERT_TRUE(transition);
    EXPECT_EQ(transition->field.at("name"), "TransitionScene");
    EXPECT_EQ(transition->field.at("duration"), "0.5");
    EXPECT_EQ(transition->field.at("to"), "SecondScreen");
    const TraceEvent* second = find(events, "scene", "name", "SecondScreen");
    ASSERT_TRUE(second);
    // Half a second is 30 frames. The tolerance is a little over one frame (0.0167), so the second
    // screen may come in a frame early or late.
    EXPECT_NEAR(second->t - transition->t, 0.5, 0.02);
}

TEST_F(ShortScriptTest, ShotIsAFullDesignSizedPicture) {
    const TraceEvent* shot = find(events, "shot");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->field.at("file"), tempDir() + "/shots/home.png");
    SDL_Surface* picture = IMG_Load(shot->field.at("file").c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 768);
    EXPECT_EQ(picture->h, 1024);
    SDL_FreeSurface(picture);
}

// ---- frames per command ----------------------------------------------------------

struct Timing {
    const char* script;
    double shotAt;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Timing. Failures
// then show the script instead of raw bytes.
void PrintTo(const Timing& timing, std::ostream* out) { *out << '"' << timing.script << '"'; }

class CommandTimingTest : public RunnerTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(CommandTimingTest, EachCommandRunsItsFrames) {
    // The added shot works as a probe: its stamp is the time the commands before it have used up.
    ASSERT_EQ(run(std::string(GetParam().script) + "\nshot s\n"), 0) << err;
    const auto shots = events("shot");
    ASSERT_EQ(shots.size(), 1u);
    // Rounding to three decimals moves a stamp by up to 0.0005, as 1/60 becomes 0.017, off by
    // 0.00033. A whole frame too many or too few is far outside the tolerance.
    EXPECT_NEAR(shots[0].t, GetParam().shotAt, 0.0006);  // the trace keeps three decimals
}

// "wait 0.01" is 0.6 of a frame and rounds to one. A tap takes two frames, like a down and an up,
// and a host callback takes none.
INSTANTIATE_TEST_SUITE_P(Commands, CommandTimingTest,
                         ::testing::Values(Timing{"wait 1", 1.0}, Timing{"wait 0.01", 1.0 / 60}, Timing{"wait 0", 0},
                                           Timing{"tap 1 1", 2.0 / 60}, Timing{"down 1 1\nmove 2 2\nup 2 2", 3.0 / 60},
                                           Timing{"key back", 1.0 / 60}, Timing{"background\nforeground", 2.0 / 60},
                                           Timing{"host saveShareCallback", 0}));

// ---- whole runs -------------------------------------------------------------------

TEST_F(RunnerTest, ABadScriptRunsNothingAndNamesEveryFault) {
    // Script faults give status 2, while a missing asset folder or an unwritable shot gives 1. The
    // good first line does not run either: no application is made and no trace file appears.
    EXPECT_EQ(run(std::string("wait 1\njump\ntap 1\nwait x\n")), 2);
    const std::string file = scriptPath();
    EXPECT_EQ(err, file + ":2: unknown command 'jump'\n" + file + ":3: 'tap' needs 2 arguments (X Y), got 1\n" + file +
                       ":4: wait: 'x' is not a number\n");
    EXPECT_EQ(applicationsMade, 0);
    EXPECT_FALSE(fs::exists(tempDir() + "/trace.jsonl"));
}

TEST_F(RunnerTest, AMissingAssetFolderFailsWithItsName) {
    runner::RunnerOptions o = options();
    o.assets = tempDir() + "/no-assets";
    EXPECT_EQ(run(std::string("wait 1\n"), o), 1);
    EXPECT_NE(err.find(o.assets), std::string::npos);
    // The first line break is also the last character, so the message is exactly one line.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line";
    EXPECT_EQ(applicationsMade, 0);
}

TEST_F(RunnerTest, WithoutAScriptHeadlessRunsTenSeconds) {
    EXPECT_EQ(run(std::nullopt), 0);
    // The screen enters at frame 1: "late" comes at frame 600, a tenth tick would come at frame 601.
    const auto said = logTexts("test");
    EXPECT_EQ(std::count(said.begin(), said.end(), "tick"), 9);
    EXPECT_EQ(said.back(), "late");
    EXPECT_NEAR(trace().back().t, 10.0, 1e-6);
}

TEST_F(RunnerTest, QuitStopsTheScript) {
    EXPECT_EQ(run(std::string("quit\nshot never\n")), 0);
    EXPECT_TRUE(events("shot").empty());
    EXPECT_FALSE(fs::exists(tempDir() + "/shots/never.png"));
}

TEST_F(RunnerTest, AShotThatCannotBeWrittenFails) {
    runner::RunnerOptions o = options();
    o.shots = tempDir() + "/a-file";
    // A plain file stands where the shots folder should be, so no picture can be created under
    // that path.
    std::ofstream(o.shots) << "not a folder";
    EXPECT_EQ(run(std::string("shot home\n"), o), 1);
    EXPECT_NE(err.find("a-file/home.png"), std::string::npos);
}

TEST_F(RunnerTest, TraceOnStandardOutputStaysPureJson) {
    runner::RunnerOptions o = options();
    o.trace = "-";
    o.verbose = true;
    // With the trace on standard output there is no trace file for trace() to read, so the
    // captured text is parsed instead. Verbose makes the console lines appear, and they are
    // expected on the error stream.
    ASSERT_EQ(run(std::string("host isAdColonyAdAvailable\n"), o), 0);
    const auto lines = readTrace(out);
    ASSERT_FALSE(lines.empty());
    for (const TraceEvent& line : lines) EXPECT_FALSE(line.ev.empty()) << line.line;
    EXPECT_NE(err.find("host: activity.call_multilang"), std::string::npos);
}

TEST_F(RunnerTest, TheSeedMakesRandomDrawsRepeat) {
    auto firstDraw = [this](std::uint64_t seed) {
        runner::RunnerOptions o = options();
        o.seed = seed;
        run(std::string("quit\n"), o);
        // Entry 0 is "launched" and entry 1 the draw. It is logged even though the script quits at
        // once, and at() throws if it is missing.
        return logTexts("test").at(1);
    };
    EXPECT_EQ(firstDraw(7), firstDraw(7));
    EXPECT_NE(firstDraw(7), firstDraw(8));
}

class WindowSizeTest : public RunnerTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// The runner turns design points into pixels of the frame, and the engine turns them back.
TEST_P(WindowSizeTest, TapsLandOnTheSameDesignPoint) {
    runner::RunnerOptions o = options();
    std::tie(o.width, o.height) = GetParam();
    ASSERT_EQ(run(std::string("wait 0.1\ntap 700 900\n"), o), 0);
    const auto said = logTexts("test");
    EXPECT_NE(std::find(said.begin(), said.end(), "down 700 900"), said.end());
}

// The sizes are the design size, exactly half of it, where point 700 900 falls on pixel 350 450,
// and a wide frame of other proportions.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizeTest,
                         ::testing::Values(std::pair{768, 1024}, std::pair{384, 512}, std::pair{1000, 700}));

}  // namespace
}  // namespace runner_test
