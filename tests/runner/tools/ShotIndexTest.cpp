// The shot index and contact sheet after a headless run of the book with shots.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "BookRun.h"
#include "host/runner/ContactSheet.h"
#include "host/runner/ShotIndex.h"
#include "host/runner/Trace.h"
#include "support/FileBytes.h"

namespace tools_test {
namespace {
namespace fs = std::filesystem;
using runner::ContactSheet;
using runner::ShotIndex;

std::string readAll(const fs::path& path) { return test_files::readAll(path.string()); }

class ShotIndexTest : public BookRun {
protected:
    void SetUp() override {
        BookRun::SetUp();
        o = options("run");
        // The last shot's name holds an ampersand and quotes, which the index has to escape in its
        // HTML.
        run("wait 0.5\nshot splash\nwait 5\nshot home\ntap 358 520\nwait 2\nshot page&\"0\"\n", o);
        // Read after the run has returned, when the index has been written; each test gets a run
        // of its own.
        index = readAll(fs::path(o.shots) / ShotIndex::kIndexFile);
    }
    // Where a text first appears in the index; npos when it does not.
    std::size_t at(const std::string& text) const { return index.find(text); }

    runner::RunnerOptions o;
    std::string index;
};

TEST_F(ShotIndexTest, ListsEveryShotInOrderWithItsEngineTime) {
    ASSERT_FALSE(index.empty());
    const std::size_t splash = at("<h2>splash.png &mdash; t = 0.500 s</h2>");
    const std::size_t home = at("<h2>home.png &mdash; t = 5.500 s</h2>");
    // The waits add up to 7.5 s; the other 0.033 s are two frames of 1/60 s that pass with the
    // tap.
    const std::size_t page = at("<h2>page&amp;&quot;0&quot;.png &mdash; t = 7.533 s</h2>");
    ASSERT_NE(splash, std::string::npos) << index;
    ASSERT_NE(home, std::string::npos) << index;
    ASSERT_NE(page, std::string::npos) << index;
    EXPECT_LT(splash, home);
    EXPECT_LT(home, page);
    EXPECT_NE(at("<img src=\"home.png\""), std::string::npos);
}

TEST_F(ShotIndexTest, EachShotShowsWhatHappenedSinceThePreviousOne) {
    // A shot's section starts with its heading; the events before the shot follow it.
    const std::size_t home = at("<h2>home.png"), page = at("<h2>page&amp;");
    // The splash screen gives way to the home screen between the first and second shots.
    const std::size_t scene = at("<b>scene</b> name=Mainscreen");
    ASSERT_NE(home, std::string::npos);
    // If the scene is not found, npos is the largest value: it passes here but fails the next
    // comparison.
    EXPECT_GT(scene, home);
    EXPECT_LT(scene, page);
    // The play button's tap, its sound and the round fade come before page 0's shot.
    for (const char* line :
         {"<span>5.500</span><b>script</b> tap 358 520", "<b>effect</b> op=play file=play button.mp3",
          "<b>transition</b> name=TransitionRoundFade duration=0.5 to=Levelscreen",
          "method=sendScreen sig=(Ljava/lang/String;)V args=[brindlewick : Levelscreen]",
          "<b>script</b> shot page&amp;&quot;0&quot;</li>\n</ol>"}) {
        // Needed beside the comparison below, which a text that is not found would pass, npos
        // being greater than any position.
        EXPECT_NE(at(line), std::string::npos) << line;
        EXPECT_GT(at(line), page) << line;
    }
}

TEST_F(ShotIndexTest, TheContactSheetHoldsEveryShotScaledDown) {
    SDL_Surface* sheet = IMG_Load((fs::path(o.shots) / ShotIndex::kSheetFile).c_str());
    ASSERT_TRUE(sheet) << IMG_GetError();
    using CS = ContactSheet;
    // Three shots fill a single, short row, and the sheet is only as wide as its tiles: a gap
    // before each one and one after the last.
    EXPECT_EQ(sheet->w, CS::kGap + 3 * (CS::kTileWidth + CS::kGap));
    EXPECT_EQ(sheet->h, CS::kGap + CS::kTileHeight + CS::kLabelHeight + CS::kGap);
    SDL_Surface* splash = IMG_Load((fs::path(o.shots) / "splash.png").c_str());
    ASSERT_TRUE(splash);
    // A quarter-size copy: the splash screen's middle is the first tile's middle.
    SDL_Surface* a = SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_RGB24, 0);
    // Both pictures are brought to three bytes a pixel, so the lambda below can step by x * 3.
    // Rows go by pitch, since SDL may pad them.
    SDL_Surface* b = SDL_ConvertSurfaceFormat(splash, SDL_PIXELFORMAT_RGB24, 0);
    auto pixel = [](SDL_Surface* s, int x, int y) {
        return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
    };
    // Halfway across and a quarter of the way down: 384, 256 in the shot is 96, 64 in a
    // quarter-size tile.
    const Uint8* tile = pixel(a, CS::kGap + CS::kTileWidth / 2, CS::kGap + CS::kTileHeight / 4);
    const Uint8* shot = pixel(b, 384, 256);
    // Scaling blends neighbouring pixels, hence a tolerance instead of equality.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(tile[c], shot[c], 24) << "channel " << c;
    for (SDL_Surface* s : {sheet, splash, a, b}) SDL_FreeSurface(s);
}

TEST(ShotIndexAlone, ALongStretchWithoutShotsKeepsItsLatestEvents) {
    // The clock stands still at 2.5, so the shot's time can be compared exactly.
    runner::Trace trace([] { return 2.5; });
    ShotIndex index(trace, "shots", "no-assets");
    // The index is never called directly; it gathers these events from the trace it was built on.
    for (int i = 0; i < 25000; ++i) trace.write(trace.event("log").text("tag", "t").text("text", std::to_string(i)));
    trace.write(trace.event("shot").text("file", "shots/late.png"));
    ASSERT_EQ(index.shots().size(), 1u);
    const ShotIndex::Shot& shot = index.shots()[0];
    EXPECT_EQ(shot.name, "late.png");
    EXPECT_EQ(shot.t, 2.5);
    // The one extra entry is the "skipped" line, which stands first in place of the events
    // dropped.
    ASSERT_LE(shot.before.size(), ShotIndex::kMaxEntriesPerShot + 1);
    EXPECT_EQ(shot.before.front().kind, "skipped");
    // The list's size counts the skipped line too. With 101 entries, 100 would be events and 25000
    // - 101 + 1 = 24900 would be reported as skipped.
    EXPECT_EQ(shot.before.front().text, std::to_string(25000 - shot.before.size() + 1) + " earlier events");
    EXPECT_EQ(shot.before.back().text, "tag=t text=24999");
}

TEST_F(BookRun, ARunWithoutShotsWritesNoIndex) {
    const runner::RunnerOptions o = options("run");
    // run() expects status 0, so the files cannot be absent merely because the run failed
    // unnoticed.
    run("wait 0.5\n", o);
    EXPECT_FALSE(fs::exists(fs::path(o.shots) / ShotIndex::kIndexFile));
    EXPECT_FALSE(fs::exists(fs::path(o.shots) / ShotIndex::kSheetFile));
}

}  // namespace
}  // namespace tools_test
