// --start: a page opened directly behaves from its entry on as the same page reached by taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "BookRun.h"
#include "assets/manifest/Manifest.h"
#include "host/runner/BookStartScreens.h"
#include "host/runner/StartScreen.h"

namespace tools_test {
namespace {
using runner::StartScreen;
using runner_test::TraceEvent;

TEST(StartScreenNames, HomePagesAndClassNames) {
    runner::BookStartScreens::install();
    const std::pair<const char*, int> known[] = {{"home", StartScreen::kHome},
                                                 {"Mainscreen", StartScreen::kHome},
                                                 {"page0", 0},
                                                 {"Levelscreen", 0},
                                                 {"page5", 5},
                                                 {"page7", 7},
                                                 {"Story1", 1},
                                                 {"Story7", 7}};
    for (const auto& [name, screen] : known) EXPECT_EQ(StartScreen::screenOf(name), screen) << name;
    for (const char* unknown : {"", "page8", "page", "Story0", "Story8", "story1", "page10", "Splash"})
        EXPECT_FALSE(StartScreen::isKnown(unknown)) << unknown;
}

// The names follow the pages the program installs: as many "pageN" as there are pages, the
// class names by index, and with nothing installed none but the home screen.
TEST(StartScreenNames, FollowTheInstalledPages) {
    std::vector<std::string> eleven = {"First"};
    for (int page = 1; page < 11; ++page) eleven.push_back("Page" + std::to_string(page));
    StartScreen::install(eleven, nullptr);
    const std::pair<const char*, std::optional<int>> known[] = {{"page10", 10},
                                                                {"Page10", 10},
                                                                {"First", 0},
                                                                {"home", StartScreen::kHome},
                                                                {"page11", std::nullopt},
                                                                {"page010", std::nullopt},
                                                                {"page-1", std::nullopt},
                                                                {"Levelscreen", std::nullopt}};
    for (const auto& [name, screen] : known) EXPECT_EQ(StartScreen::screenOf(name), screen) << name;
    StartScreen::install({}, nullptr);
    EXPECT_EQ(StartScreen::screenOf("Mainscreen"), StartScreen::kHome);
    EXPECT_FALSE(StartScreen::isKnown("page0"));
    std::string reason;
    EXPECT_FALSE(StartScreen::open("home", reason));
    EXPECT_EQ(reason, "cannot open the screen 'home'");
}

// The reader's taps: the home screen's play button after its 4.5 s lock, then the overlay's
// next button once per page; `framesOf` counts the frames they take.
std::string tapsTo(int page) {
    std::string script = "wait 5.5\ntap 358 520\nwait 3\n";
    for (int i = 0; i < page; ++i) script += "tap 722 953\nwait 3\n";
    return script;
}
int framesOf(int page) { return 330 + 2 + 180 + page * (2 + 180); }

// A script waiting exactly `frames` frames.
std::string waitFrames(int frames) { return "wait " + std::to_string(frames / 60.0) + "\n"; }

// What the page does from the frame it is entered, for twenty seconds, on its own clock. Left out:
// the way in (scene and transition events), the skeleton cache's bookkeeping (it remembers the
// pages before), the chatter's voice lines (random draws the pages before have used up), and
// effects stopped by ids from before the entry (the outgoing page's, during the fade).
std::vector<std::string> fromEntry(const std::vector<TraceEvent>& trace, const std::string& screen) {
    static const std::set<std::string> voices = [] {
        std::set<std::string> files;
        const Manifest manifest = Manifest::read(PB_SOURCE_DIR "/assets/manifest.txt");
        for (const ManifestEntry& entry : manifest.ofKind("voice")) files.insert(entry.file);
        return files;
    }();
    std::size_t entry = 0;
    while (entry < trace.size() && !(trace[entry].ev == "scene" && trace[entry].field.at("name") == screen) &&
           !(trace[entry].ev == "transition" && trace[entry].field.at("to") == screen))
        ++entry;
    EXPECT_LT(entry, trace.size()) << screen << " was never entered";
    std::vector<std::string> seen;
    std::set<std::string> idsSinceEntry;
    for (std::size_t i = entry + 1; i < trace.size(); ++i) {
        const TraceEvent& e = trace[i];
        const double t = e.t - trace[entry].t;
        if (t > 20 || e.ev == "scene" || e.ev == "transition" || e.ev == "store") continue;
        std::map<std::string, std::string> fields = e.field;
        if (e.ev == "effect" && voices.count(fields["file"])) continue;
        if (e.ev == "effect" && fields["op"] == "play") idsSinceEntry.insert(fields["id"]);
        if (e.ev == "effect" && fields["op"] == "stop" && !idsSinceEntry.count(fields["id"])) continue;
        for (const char* stamp : {"t", "ev", "id"}) fields.erase(stamp);
        std::string text = std::to_string(std::lround(t * 60)) + " " + e.ev;
        for (const auto& [key, value] : fields) text += " " + key + "=" + value;
        seen.push_back(text);
    }
    return seen;
}

struct StartCase {
    int page;
    const char* screen;
    const char* replay;  // the overlay's replay button: a tap on it 13 s after entry, past the reading
};

class StartedPageTest : public BookRun, public testing::WithParamInterface<StartCase> {
protected:
    static constexpr int kTapAfterEntry = 13 * 60 - 1;  // the started page is entered on frame 1

    // The frame the page is entered on when reached by taps.
    int tappedEntryFrame(const StartCase& c) {
        for (const TraceEvent& e : run(tapsTo(c.page) + "wait 1\n", options("probe")))
            if (e.ev == "transition" && e.field.at("to") == c.screen) return int(std::lround(e.t * 60));
        ADD_FAILURE() << c.screen << " was never entered";
        return 0;
    }
};

TEST_P(StartedPageTest, BehavesAsThePageReachedByTaps) {
    const StartCase c = GetParam();
    const std::string replay = std::string("tap ") + c.replay + "\nwait 8\n";
    runner::RunnerOptions started = options("started");
    started.start = "page" + std::to_string(c.page);
    const std::vector<std::string> direct = fromEntry(run(waitFrames(kTapAfterEntry + 1) + replay, started), c.screen);
    const int tapAt = tappedEntryFrame(c) + kTapAfterEntry;
    const std::vector<std::string> tapped =
        fromEntry(run(tapsTo(c.page) + waitFrames(tapAt - framesOf(c.page)) + replay, options("tapped")), c.screen);
    EXPECT_EQ(direct, tapped);
    // Not an empty comparison: the page's narration at 1 s is in both, and again after the
    // replay (page 0 has its replay button parked off the screen).
    const std::string narration = "effect file=Zuriziradozuz_sound_" + std::to_string(c.page) + ".mp3";
    const auto readings = std::count_if(direct.begin(), direct.end(), [&](const std::string& line) {
        return line.find(narration) != std::string::npos;
    });
    EXPECT_EQ(readings, c.page == 0 ? 1 : 2) << testing::PrintToString(direct);
    EXPECT_EQ(direct.front().rfind("60 " + narration, 0), 0u) << direct.front();
}

INSTANTIATE_TEST_SUITE_P(Pages, StartedPageTest,
                         testing::Values(StartCase{0, "Levelscreen", "722 873"}, StartCase{1, "Story1", "722 873"},
                                         StartCase{5, "Story5", "722 873"}, StartCase{7, "Story7", "722 953"}));

TEST_F(BookRun, StartedHomeScreenIsTheSplashScreensWayIn) {
    runner::RunnerOptions started = options("started");
    started.start = "home";
    const std::vector<std::string> direct = fromEntry(run("wait 11\n", started), "Mainscreen");
    const std::vector<std::string> launched = fromEntry(run("wait 12\n", options("launched")), "Mainscreen");
    EXPECT_EQ(direct, launched);
    EXPECT_FALSE(direct.empty());
}

TEST_F(BookRun, StartedPageIsTheFirstScreenAndHearsThePageMusic) {
    runner::RunnerOptions started = options("started");
    started.start = "Story3";
    const std::vector<TraceEvent> trace = run("wait 1\n", started);
    std::vector<std::string> scenes, music;
    for (const TraceEvent& e : trace) {
        if (e.ev == "scene") scenes.push_back(e.field.at("name"));
        if (e.ev == "music") music.push_back(e.field.at("op") + " " + e.field.at("file"));
    }
    EXPECT_EQ(scenes, std::vector<std::string>{"Story3"});
    EXPECT_EQ(music, std::vector<std::string>{"play levelscreenmusic.mp3"});
}

}  // namespace
}  // namespace tools_test
