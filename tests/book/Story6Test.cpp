// Page 6: its layout, the bee's endless buzz (its flight keeps the bee from answering), the
// hidden spider and rabbit and how long each keeps its spot busy, the squirrel's hug and its
// voices against the tap voice, and one chatter line a visit. The windmill garden it shares
// with page 4 is WindmillGardenTest's.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "AppGlobals.h"
#include "PageTest.h"
#include "Story6.h"
#include "Toolkit.h"
#include "engine/base/Random.h"
#include "engine/core/Sprite.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationClip.h"
#include "engine/skeleton/TrackEntry.h"

using engine::SkeletonAnimation;
using engine::Vec2;

namespace {

constexpr const char* kBuzz = "Fly ( 8 time reapeat ).mp3";

// SetUp does not enter the page here, so a test picks its own random draws first. Until enterWith
// or enterPage6 has run, story is null and there is no page to tap.
class Story6Test : public PageTest {
protected:
    // Enters with the given draws and steps past the first second.
    void enterWith(const std::vector<std::uint32_t>& bee, const std::vector<std::uint32_t>& chatter) {
        // The draws are handed over together with the scene factory because they have to be in
        // place before the page is built and starts drawing.
        enterDrawing(bee, chatter, [] { return Story6::createScene(); });
        // The cast is unchecked and relies on the factory above creating a Story6; keep the two in
        // step.
        story = static_cast<Story6*>(page);
        stepSeconds(1.2);
    }
    void enterPage6() { enterWith(kBeeInTheCorner, {2}); }

    // Lists the effects whose file name begins with "Story6_", in playing order and with repeats
    // kept. The entry voice is "Story5_Lipsing.mp3", so it stays out, but the hug voices carry the
    // prefix too: the list stands for chatter alone only while the squirrel is not tapped.
    std::vector<std::string> voicesOfPattern() const {
        std::vector<std::string> voices;
        for (const std::string& file : effectsPlayed())
            if (file.rfind("Story6_", 0) == 0) voices.push_back(file);
        return voices;
    }

    Story6* story = nullptr;
};

// I5_Width 44 and BtnScaleY 0.8 after launch; the tall layout stretches three rows.
const PageTest::RowCase kRows[] = {
    {"sky", 0, true, {384, 712}, 1, 1.25f, 255},           {"background", 2, true, {384, 512}, 1, 1.25f, 255},
    {"tree", 2, true, {384, 512}, 1, 1.25f, 255},          {"leaves", 5, true, {708, 343}, 1, 1, 255},
    {"corner flower", 7, true, {681, 70}, -1, 0.8f, 255},  {"flower 1", 8, true, {720, -65}, 1, 0.8f, 255},
    {"flower 2", 8, true, {640, -65}, 1, 0.8f, 255},       {"windmill body", 4, true, {718, 526}, 1, 0.8f, 255},
    {"windmill wheel", 4, true, {714, 562}, 1, 0.8f, 255}, {"honey home", 7, true, {443, 663}, 1.2f, 0.96f, 0},
    {"rabbit hole back", 4, true, {579, -63}, 1, 1, 0},    {"rabbit hole front", 6, true, {542, -82}, 1, 1, 0},
    {"marker 1", 8, true, {730, 720}, 0.8f, 0.8f, 255},    {"marker 2", 8, true, {100000, 100000}, 1, 1, 255},
    {"marker 3", 8, true, {572, -40}, 1, 1, 255},          {"marker 4", 8, true, {100000, 100000}, 1, 1, 255},
    {"squirrel", 5, true, {303, 116}, 0.7f, 0.56f, 255},   {"bee", 8, false, {}, 0.2f, 0.16f, 255},
    {"spider", 2, true, {730, 788}, 1, 0.8f, 0},           {"rabbit", 5, true, {570, -74}, 0.15f, 0.12f, 0},
};

class Story6RowTest : public Story6Test, public ::testing::WithParamInterface<PageTest::RowCase> {};

}  // namespace

TEST_P(Story6RowTest, StandsWhereItsRowSays) {
    const PageTest::RowCase& c = GetParam();
    enterPage6();
    expectStandsWhereItsRowSays(c);
}

// Row names such as "corner flower" hold spaces, which gtest does not accept in a test name, so
// they go through caseName.
INSTANTIATE_TEST_SUITE_P(Rows, Story6RowTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return PageTest::caseName(info.param.row); });

TEST_F(Story6Test, EntersAsPageSixWithTheSquashedLayoutAndItsFirstAnimations) {
    enterPage6();
    EXPECT_EQ(SelectedStory, 6);
    ASSERT_FALSE(screensSent().empty());
    EXPECT_EQ(screensSent().front(), "Marrowfen : Story6");
    EXPECT_FLOAT_EQ(page->getScaleY(), 0.8f);
    EXPECT_EQ(played("Story5_Lipsing.mp3"), 1u);
    EXPECT_EQ(currentName(skeleton("spider")), "Idle");
    EXPECT_EQ(currentName(skeleton("rabbit")), "Idle_EB");
    EXPECT_EQ(currentName(skeleton("bee")), "Flying_EB");
}

// The buzz loops for the whole visit until the back key silences every effect.
TEST_F(Story6Test, TheBeeBuzzesFromEntryUntilTheBackKey) {
    enterPage6();
    const std::vector<unsigned> buzz = idsOf(kBuzz);
    ASSERT_EQ(buzz.size(), 1u);
    // The ids do not tell whether a sound loops, so the recorded call itself is looked up. The
    // result is dereferenced directly, which is why the buzz is asserted to have played first.
    const auto call = std::find_if(audio->calls().begin(), audio->calls().end(),
                                   [](const auto& c) { return c.op == "playEffect" && c.file == kBuzz; });
    EXPECT_TRUE(call->loop);
    stepSeconds(10);
    EXPECT_FALSE(stopped(buzz[0]));
    // A zero count here ties the single call counted below to the back key.
    EXPECT_EQ(calls("stopAllEffects"), 0u);

    keyBack();
    step();
    EXPECT_EQ(calls("stopAllEffects"), 1u);
}

// Its flight keeps the bee busy, so a touch on it goes on to the rabbit beneath.
TEST_F(Story6Test, ATouchOnTheBeeAnswersNothingOfItsOwnAndFallsThroughToTheRabbit) {
    enterWith({300, 600, 300, 600, 300, 600, 300, 600}, {2});
    stepSeconds(2.6);
    SkeletonAnimation* bee = skeleton("bee");
    // The buzz and the entry voice are already in the list, so the touch is judged by whether the
    // count grows.
    const std::size_t before = effectsPlayed().size();
    tapNode(bee);
    // The rabbit's voice below is heard about half a second after its tap; an equally late answer
    // from the bee would still be caught by this wait.
    stepSeconds(0.6);
    EXPECT_EQ(effectsPlayed().size(), before);
    EXPECT_EQ(played("fly_Flying.mp3"), 0u);
    EXPECT_EQ(played("Other button.mp3"), 0u);
    EXPECT_EQ(page->node("honey home")->getOpacity(), 0);

    SkeletonAnimation* rabbit = skeleton("rabbit");
    rabbit->setPosition(bee->getPosition());
    // Equal positions do not make the two outlines equal, so the touch is aimed at their common
    // part: the larger of the minimums to the smaller of the maximums. Spans of 100 to 180 and 150
    // to 260, for instance, share 150 to 180, a width of 30. No time is stepped before the tap, so
    // the bee is still where it was measured.
    const engine::Rect both = [&] {
        const engine::Rect a = bee->getBoundingBox();
        const engine::Rect b = rabbit->getBoundingBox();
        const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
        const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
        return engine::Rect(x0, y0, x1 - x0, y1 - y0);
    }();
    // Outlines that do not meet give a zero or negative size, and the tap below would then prove
    // nothing.
    ASSERT_GT(both.size.width, 0);
    ASSERT_GT(both.size.height, 0);
    tapPage({(both.origin.x + both.size.width / 2), (both.origin.y + both.size.height / 2)});
    stepSeconds(0.55);
    EXPECT_EQ(played("Rebbit_HI.mp3"), 1u);
    EXPECT_EQ(played("fly_Flying.mp3"), 0u);
}

TEST_F(Story6Test, TheRabbitRisesWhileItIsOut) {
    enterPage6();
    // Read before the tap, since the rise already shows after one step. With the rabbit's row at y
    // -74, the expected height is -49.
    const float rest = skeleton("rabbit")->getPositionY();
    tapNode(skeleton("rabbit"));
    step();
    EXPECT_NEAR(skeleton("rabbit")->getPositionY(), rest + 25, 1e-3);
}

// The spider's own outline is not its hit area: only its marker is.
TEST_F(Story6Test, TheSpiderAnswersItsMarkerNotItsOutline) {
    enterPage6();
    const engine::Rect spider = skeleton("spider")->getBoundingBox();
    const engine::Rect marker = sprite("marker 1")->getBoundingBox();
    // The touch goes midway between the two top edges, so a gap of more than 4 puts it more than 2
    // above the marker and as far below the top of the spider's outline.
    ASSERT_GT(spider.getMaxY(), marker.getMaxY() + 4);
    tapPage({(marker.origin.x + marker.size.width / 2), (marker.getMaxY() + spider.getMaxY()) / 2});
    EXPECT_EQ(played("Spider Tap.mp3"), 0u);
    EXPECT_EQ(skeleton("spider")->getOpacity(), 0);
}

TEST_F(Story6Test, TheSquirrelHugsThroughItsQueueAndItsTwoVoices) {
    enterPage6();
    SkeletonAnimation* squirrel = skeleton("squirrel");
    const double tapped = now();
    tapNode(squirrel);
    EXPECT_EQ(currentName(squirrel), "Hugs_Stap_1");
    EXPECT_EQ(played("Story6_Hugs_Stap_3.mp3"), 0u);
    const std::vector<unsigned> first = idsOf("Story6_Hugs_Stap_1.mp3");
    ASSERT_FALSE(first.empty());

    // The two checks 0.05 s apart pin the change of voices: the first is still playing at 1.0 s,
    // and by 1.05 s it is stopped and the closing one has started.
    stepTo(tapped, 1.0);
    EXPECT_FALSE(stopped(first.front()));
    stepTo(tapped, 1.05);
    EXPECT_TRUE(stopped(first.front()));
    EXPECT_EQ(played("Story6_Hugs_Stap_3.mp3"), 1u);
    const unsigned closing = idsOf("Story6_Hugs_Stap_3.mp3").front();

    stepTo(tapped, 1.7);
    // Compared with a count taken just before the tap, so the check does not depend on how often
    // the first hug played this voice. The tap at 1.7 s must add nothing and the one at 1.85 s
    // exactly one, which places the end of the busy time between them.
    const std::size_t hugs = played("Story6_Hugs_Stap_1.mp3");
    tapNode(squirrel);
    EXPECT_EQ(played("Story6_Hugs_Stap_1.mp3"), hugs);
    stepTo(tapped, 1.85);
    tapNode(squirrel);
    EXPECT_EQ(played("Story6_Hugs_Stap_1.mp3"), hugs + 1);
    EXPECT_FALSE(stopped(closing));
    EXPECT_EQ(currentName(squirrel), "Hugs_Stap_1");
}

TEST_F(Story6Test, TheHugQueueRunsToTheChattersNextDraw) {
    enterPage6();
    SkeletonAnimation* squirrel = skeleton("squirrel");
    const double tapped = now();
    tapNode(squirrel);
    // Each time falls inside the animation it names, and the times must ascend because the clock
    // is only stepped forward. "Happy" at 5.6 s is no part of the hug: it is chatter index 2, the
    // draw enterPage6 supplies.
    const struct {
        double at;
        const char* animation;
    } timeline[] = {{1.1, "Hugs_Stap_2"}, {2.3, "Hugs_Stap_3"}, {3.6, "Idle_EB"}, {5.6, "Happy"}};
    for (const auto& point : timeline) {
        stepTo(tapped, point.at);
        EXPECT_EQ(currentName(squirrel), point.animation) << point.at;
    }
}

// The hug's voices are the page's own actions, not the tap voice the rabbit stops.
TEST_F(Story6Test, TheRabbitLeavesTheHugsVoicesAlone) {
    enterPage6();
    const double tapped = now();
    tapNode(skeleton("squirrel"));
    tapNode(skeleton("rabbit"));
    const std::vector<unsigned> hug = idsOf("Story6_Hugs_Stap_1.mp3");
    ASSERT_FALSE(hug.empty());
    // Late enough for the rabbit's voice to have started, yet before the hug cuts its own first
    // voice just after 1.0 s. A later check would find that voice stopped whatever the rabbit did.
    stepTo(tapped, 0.6);
    ASSERT_EQ(played("Rebbit_HI.mp3"), 1u);
    for (unsigned id : hug) EXPECT_FALSE(stopped(id));
    EXPECT_EQ(story->getTapSoundId(), idsOf("Rebbit_HI.mp3").front());
}

TEST_F(Story6Test, TheSquirrelCutsTheRabbitsVoice) {
    enterPage6();
    const double tapped = now();
    tapNode(skeleton("rabbit"));
    stepTo(tapped, 0.6);
    const std::vector<unsigned> hi = idsOf("Rebbit_HI.mp3");
    ASSERT_EQ(hi.size(), 1u);
    stepTo(tapped, 0.8);
    // Still playing just before the squirrel is touched, so the stop seen right after the tap,
    // with no step between, comes from that tap and not from the voice's own timing.
    ASSERT_FALSE(stopped(hi.front()));
    tapNode(skeleton("squirrel"));
    EXPECT_TRUE(stopped(hi.front()));
}

namespace {

struct ChatterCase {
    const char* name;
    std::vector<std::uint32_t> chatterDraws;
    const char* voice;
};

// "Happy" (index 2) has a line; "Random" (index 4) is silent and leaves the line to "Laugh" (3).
const ChatterCase kChatterCases[] = {
    {"FirstDrawSpeaks", {2}, "Story6_Happy.mp3"},
    {"SilentDrawLeavesTheLineForTheNext", {4, 3}, "Story6_Laugh.mp3"},
};

class Story6ChatterTest : public Story6Test, public ::testing::WithParamInterface<ChatterCase> {};

}  // namespace

TEST_P(Story6ChatterTest, TheSquirrelSpeaksOneLineAVisit) {
    const ChatterCase& c = GetParam();
    enterWith(kBeeInTheCorner, c.chatterDraws);
    // Long enough for the silent draw to be followed by a speaking one, and for a second line to
    // show up if the page allowed it.
    stepSeconds(25);
    // Comparing the whole list checks the file and the count at once: a second line, even the same
    // one again, would fail.
    EXPECT_EQ(voicesOfPattern(), std::vector<std::string>{c.voice});
    EXPECT_TRUE(story->getChatters().front()->getChatterVoicePlayed());
}

INSTANTIATE_TEST_SUITE_P(Draws, Story6ChatterTest, ::testing::ValuesIn(kChatterCases),
                         [](const auto& info) { return std::string(info.param.name); });
