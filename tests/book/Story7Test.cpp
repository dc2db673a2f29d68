// Page 7: the bedroom as it is laid out (and where the popup's offset moves the bed), the
// music of page 0 falling silent, the one celebration at 6.51 s, the lamp's fixed switch, the
// gramophone's looping tunes, the jack-in-the-box's 1.6 s, the clock's double alarm and the
// sleeping squirrel's tap, which its chatter voices a second time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "PageTest.h"
#include "ParticleSetup.h"
#include "Story7.h"
#include "Toolkit.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/core/Sprite.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationClip.h"
#include "engine/skeleton/TrackEntry.h"

using engine::SkeletonAnimation;
using engine::Vec2;

namespace {

// An entry that is null or has no animation gives an empty string, so comparing with "" asks
// whether nothing is there.
std::string nameOf(const engine::TrackEntry* entry) {
    return entry && entry->getAnimation() ? entry->getAnimation()->getName() : "";
}

// Looks on track 1 and only at the entry directly behind the current one. An idle track and an
// empty queue both give "".
std::string queuedName(SkeletonAnimation* character) {
    engine::TrackEntry* current = character->getCurrent(1);
    return current ? nameOf(current->getNext()) : "";
}

// Each test starts on a page that SetUp has just entered, with no time stepped yet by the fixture
// itself. A test that must arrange something before the page is built therefore derives from
// PageTest instead.
class Story7Test : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        story = enterPage<Story7>();
    }
    // Past the back key's first second.
    void settle() { stepSeconds(1.2); }
    // Looked up by node name at each call, so the fixture keeps no pointer to the emitter.
    engine::ParticleSystem* notes() const { return page->nodeAs<engine::ParticleSystem>("music notes"); }
    // Searches the recorded calls from the newest backwards, passing over stops and music, and
    // gives null if no effect was played. The result points into the recorder's own list, so copy
    // what you need before more calls are recorded or the list is cleared.
    const engine::RecordingAudioEngine::Call* lastPlayed() const {
        const auto& all = audio->calls();
        const auto found =
            std::find_if(all.rbegin(), all.rend(), [](const auto& call) { return call.op == "playEffect"; });
        return found == all.rend() ? nullptr : &*found;
    }
    // Swaps in a random source scripted with this one value, so a test knows beforehand which
    // choice the page will make. It has to run before the action that draws.
    void drawAlways(std::uint32_t value) {
        engine::RandomSource::install(
            std::make_shared<engine::ScriptedRandom>(std::initializer_list<std::uint32_t>{value}));
    }

    // The same page as the fixture's page pointer, typed so that tests can reach the accessors of
    // Story7. It is null until SetUp has entered the page.
    Story7* story = nullptr;
};

// ---- Layout ----

struct PlacedNode {
    // Serves both as the key for the node lookup and, cleaned up, as the name of the test case, so
    // it has to be unique in the table.
    const char* name;
    Vec2 position;
    int z;
    float scaleX;
    // Multiplied by the page's own 0.8 this gives the height on screen: the background's 1.25 *
    // 0.8 comes to 1, while the squirrel's 0.48 is already 0.6 * 0.8 before the page squashes it
    // again.
    float scaleY;  // after the tall layout
    bool visible;
    int tag;  // -1: not checked
};

// After launch: layout scale 1, BtnScaleY 0.8, isIphone5 set, I5_Height still 0.
const PlacedNode kPlacedNodes[] = {
    {"background", {384, 512}, 0, 1, 1.25f, true, -1},
    {"gramophone", {569, 294}, 1, 1, 1, true, Story7::kGramophoneSilent},
    {"dark overlay", {384, 512}, 5, 1, 1, true, -1},
    {"see-through overlay", {384, 512}, 5, 1.25f, 1.25f, true, -1},
    {"blanket", {478, 459}, 1, 1, 1, true, -1},
    {"squirrel", {432, 347}, 3, 0.6f, 0.48f, true, -1},
    {"clock", {118, 477}, 3, 0.5f, 0.5f, true, -1},
    {"lamp", {289, 656}, 3, 1, 1, true, Story7::kLampOff},
    {"box shadow", {301, 277}, 3, 1, 1, false, -1},
    {"box lid", {284, 305}, 3, 1, 1, true, -1},
    {"spring", {310, 270}, 3, 0, 0, true, -1},
    {"box front", {310, 286}, 3, 1, 1, true, -1},
    {"music notes", {540, 324}, 4, 1, 1, true, -1},
};

// Joins the entered page with one table row, so each row is checked on a page of its own.
class Story7LayoutTest : public Story7Test, public ::testing::WithParamInterface<PlacedNode> {};

}  // namespace

TEST_P(Story7LayoutTest, StandsWhereItsRowSays) {
    const PlacedNode& c = GetParam();
    // The check for null below is an ASSERT because the remaining lines dereference the node.
    engine::Node* placed = page->node(c.name);
    ASSERT_NE(placed, nullptr);
    // A direct child of the page has its position and z order in the page's space, which is what
    // makes the rows comparable with one another.
    EXPECT_EQ(placed->getParent(), page);
    EXPECT_EQ(placed->getPosition(), c.position);
    EXPECT_EQ(placed->getLocalZOrder(), c.z);
    EXPECT_FLOAT_EQ(placed->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(placed->getScaleY(), c.scaleY);
    EXPECT_EQ(placed->isVisible(), c.visible);
    // Any negative tag in a row skips the check, so the tag constants used in the table have to be
    // zero or above to be tested at all.
    if (c.tag >= 0) {
        EXPECT_EQ(placed->getTag(), c.tag);
    }
}

// Test names may hold only letters, digits and underscores, so "see-through overlay" becomes
// "see_through_overlay".
INSTANTIATE_TEST_SUITE_P(Rows, Story7LayoutTest, ::testing::ValuesIn(kPlacedNodes), [](const auto& info) {
    std::string name = info.param.name;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
});

TEST_F(Story7Test, ThePageIsSquashedAndTheJackRidesUnscaledOnTheSpring) {
    EXPECT_FLOAT_EQ(page->getScaleY(), 0.8f);
    engine::Sprite* jack = story->getJack();
    ASSERT_NE(jack, nullptr);
    // As a child of the spring the jack takes on the spring's scale: at spring scale 0 it vanishes
    // with it, although its own scale stays 1. Its position is likewise measured in the spring's
    // space.
    EXPECT_EQ(jack->getParent(), page->node("spring"));
    EXPECT_EQ(jack->getFileName(), "ph7_box_object.png");
    EXPECT_EQ(jack->getPosition(), Vec2(15, 129));
    EXPECT_FLOAT_EQ(jack->getScaleX(), 1);
    // The anchor at the middle of the lower edge keeps the spring's foot in place while it grows
    // and shrinks.
    EXPECT_EQ(page->node("spring")->getAnchorPoint(), Vec2(0.5f, 0));
    ASSERT_NE(story->getCelebration(), nullptr);
    EXPECT_EQ(story->getCelebration()->getParent(), page);
    EXPECT_EQ(story->getCelebration()->getLocalZOrder(), Story7::kCelebrationZ);
}

namespace {

// Both heights move by the full offset: 459 + 44 = 503 for the blanket and 347 + 44 = 391 for the
// squirrel.
struct PopupOffsetCase {
    int i5Height;
    float blanketY;
    float squirrelY;
};

// Once the language popup has been built, the bed's blanket and its sleeper sit 44 higher.
const PopupOffsetCase kPopupOffsets[] = {{0, 459, 347}, {44, 503, 391}};

// Derives from PageTest, since Story7Test would already have built the page in SetUp, before the
// offset could be set.
class Story7PopupOffsetTest : public PageTest, public ::testing::WithParamInterface<PopupOffsetCase> {};

}  // namespace

TEST_P(Story7PopupOffsetTest, MovesTheBlanketAndTheSquirrel) {
    const PopupOffsetCase& c = GetParam();
    // Must come before enterPage, because the offset is taken into the positions when the page is
    // built.
    I5_Height = c.i5Height;
    enterPage<Story7>();
    EXPECT_FLOAT_EQ(page->node("blanket")->getPositionY(), c.blanketY);
    EXPECT_FLOAT_EQ(page->node("squirrel")->getPositionY(), c.squirrelY);
    // The bed itself stays at 473 in both rows; the offset does not reach it.
    EXPECT_FLOAT_EQ(page->node("bed")->getPositionY(), 473);
}

INSTANTIATE_TEST_SUITE_P(Offsets, Story7PopupOffsetTest, ::testing::ValuesIn(kPopupOffsets),
                         [](const auto& info) { return "I5_Height_" + std::to_string(info.param.i5Height); });

// ---- Entry and the end of the story ----

TEST_F(Story7Test, EntersDarkWithTheSquirrelAsleepAndSilent) {
    // Kept in one local so that begin and end below belong to the same list.
    const std::vector<std::string> screens = screensSent();
    EXPECT_NE(std::find(screens.begin(), screens.end(), "Marrowfen : Story7"), screens.end());
    EXPECT_EQ(SelectedStory, 7);
    EXPECT_TRUE(page->node("dark overlay")->isVisible());
    EXPECT_FALSE(notes()->isEmitting());

    // Long enough for the chatter to queue the next sleep, yet short of the celebration at 6.51 s.
    stepSeconds(5);
    SkeletonAnimation* squirrel = skeleton("squirrel");
    EXPECT_EQ(currentName(squirrel), "Sleeping");
    EXPECT_EQ(queuedName(squirrel), "Sleeping");
    EXPECT_EQ(page->getChatters().front()->getLastChatterAnimation(), "Sleeping");
    // There is no "Sleeping" line: the sleeper is silent.
    for (const std::string& file : effectsPlayed()) EXPECT_NE(file.rfind("Story7_", 0), 0u) << file;
}

namespace {
// Has no SetUp of its own, so the test can start music before the page exists.
class Story7EntryTest : public PageTest {};
}  // namespace

// Page 0's music has run through pages 1 to 6; it stops (kept loaded) as this page is built.
TEST_F(Story7EntryTest, PageZerosMusicFallsSilentHere) {
    std::size_t callsBefore = 0;
    // The music starts and the calls are counted inside the callback, just before the scene is
    // created. The loop below thus leaves out this play call but sees whatever the page does while
    // it is being built.
    enter([this, &callsBefore] {
        engine::AudioEngine::getInstance()->playBackgroundMusic("levelscreenmusic.mp3", true);
        callsBefore = audio->calls().size();
        return Story7::createScene();
    });
    // Two seconds would also reveal a delayed restart, such as the one page 0 makes after a
    // second.
    stepSeconds(2);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    std::vector<std::string> musicCalls;
    for (std::size_t i = callsBefore; i < audio->calls().size(); ++i) {
        const auto& call = audio->calls()[i];
        if (call.op.find("BackgroundMusic") == std::string::npos) continue;
        musicCalls.push_back(call.op);
        EXPECT_FALSE(call.releaseData);
    }
    // Comparing the whole list proves a single stop and no play after it.
    EXPECT_EQ(musicCalls, std::vector<std::string>{"stopBackgroundMusic"});
}

TEST_F(Story7Test, CelebratesOnceAtSixAndAHalfSecondsWithoutATap) {
    // The two checks enclose the moment: 6.45 s is just before 6.51 s, and 0.1 s more makes 6.55
    // s.
    stepSeconds(6.45);
    EXPECT_EQ(played(Story7::kCelebrationSound), 0u);
    EXPECT_FALSE(story->getCelebrationShown());

    stepSeconds(0.1);
    EXPECT_EQ(played(Story7::kCelebrationSound), 1u);
    EXPECT_TRUE(story->getCelebrationShown());
    // The burst and its sound are looked for one frame after the flag has been set.
    step();
    EXPECT_EQ(played("particle 2.mp3"), 1u);
    ASSERT_EQ(story->getCelebration()->getChildrenCount(), 1u);
    const engine::Node* burst = story->getCelebration()->getChildren().front();
    EXPECT_EQ(burst->getPosition(), Vec2(384, 1024));

    // Calling the method by hand once more changes nothing: both sounds still count 1 twenty
    // seconds later.
    story->particle_data();
    stepSeconds(20);
    EXPECT_EQ(played(Story7::kCelebrationSound), 1u);
    EXPECT_EQ(played("particle 2.mp3"), 1u);
}

TEST_F(Story7Test, LeavingBeforeTheCelebrationCancelsItAndPageZeroPlaysItsMusicAgain) {
    settle();
    keyBack();
    finishTransition();
    ASSERT_EQ(runningScreenName(), "Levelscreen");
    // Seven seconds on page 0 outlast the 6.51 s, so a celebration that had survived the back key
    // would be heard. They also cover the second that page 0 waits before its music, hence the one
    // play call below.
    stepSeconds(7);
    EXPECT_EQ(played(Story7::kCelebrationSound), 0u);
    EXPECT_EQ(played("particle 2.mp3"), 0u);
    EXPECT_EQ(calls("playBackgroundMusic"), 1u);
}

// ---- The lamp ----

namespace {

struct LampTouch {
    const char* where;
    // The hits lie 48 to either side and 28 above and below the centre (237, 722). The misses are
    // close by: x 183 is 6 left of the left hit, and y 686 is 8 below the lower one.
    Vec2 point;  // in the page's space
    bool switches;
};

// The switch is a fixed area at the lamp's top, not the lamp's picture.
const LampTouch kLampTouches[] = {
    {"switch centre", {237, 722}, true},          {"switch lower left", {189, 694}, true},
    {"switch upper right", {285, 750}, true},     {"lamp left of the switch", {183, 722}, false},
    {"lamp below the switch", {237, 686}, false},
};

class Story7LampTest : public Story7Test, public ::testing::WithParamInterface<LampTouch> {};

}  // namespace

TEST_P(Story7LampTest, TogglesTheRoomOnEveryTapWithoutPause) {
    const LampTouch& c = GetParam();
    settle();
    engine::Sprite* lamp = sprite("lamp");
    // The misses lie inside the lamp's picture too, so a tap without effect there shows that the
    // picture's bounds do not decide.
    ASSERT_TRUE(lamp->getBoundingBox().containsPoint(c.point));
    engine::Node* dark = page->node("dark overlay");

    tapPage(c.point);
    EXPECT_EQ(played("Light On.mp3"), c.switches ? 1u : 0u);
    EXPECT_EQ(dark->isVisible(), !c.switches);
    EXPECT_EQ(lamp->getTag(), c.switches ? Story7::kLampOn : Story7::kLampOff);
    EXPECT_EQ(lamp->getFileName(), c.switches ? "ph7_ligh2.png" : "ph7_ligh1.png");

    // The second tap follows with no wait, so a busy period after the first would make it fail.
    // Whether the point switches or not, the room has to end up dark again.
    tapPage(c.point);
    EXPECT_EQ(played("Light Off.mp3"), c.switches ? 1u : 0u);
    EXPECT_TRUE(dark->isVisible());
    EXPECT_EQ(lamp->getTag(), Story7::kLampOff);
    EXPECT_EQ(lamp->getFileName(), "ph7_ligh1.png");
}

INSTANTIATE_TEST_SUITE_P(Touches, Story7LampTest, ::testing::ValuesIn(kLampTouches),
                         [](const auto& info) { return PageTest::caseName(info.param.where); });

// ---- The gramophone ----

namespace {

struct TuneDraw {
    // The lowest bit decides: 6 is even and gives tune 1, while 4294967295 is odd and gives tune
    // 2.
    std::uint32_t draw;
    const char* tune;  // (draw & 1) + 1
};

// Played in this order: each start draws anew.
const TuneDraw kTuneDraws[] = {{0, "Gramophone Tap 1.mp3"},
                               {1, "Gramophone Tap 2.mp3"},
                               {6, "Gramophone Tap 1.mp3"},
                               {4294967295u, "Gramophone Tap 2.mp3"}};

}  // namespace

TEST_F(Story7Test, EachGramophoneTapStartsOrStopsOneLoopingTune) {
    settle();
    engine::Node* gramophone = page->node("gramophone");
    // All rows run on the same page visit, so each pass has to leave the gramophone silent for the
    // next.
    for (const TuneDraw& c : kTuneDraws) {
        SCOPED_TRACE(c.draw);
        drawAlways(c.draw);
        tapNode(gramophone);
        const auto* tune = lastPlayed();
        ASSERT_NE(tune, nullptr);
        EXPECT_EQ(tune->file, c.tune);
        EXPECT_TRUE(tune->loop);
        // The page keeps the id of the running tune, and the second tap has to stop exactly that
        // one.
        EXPECT_EQ(story->getGramophoneSoundId(), tune->id);
        EXPECT_EQ(gramophone->getTag(), Story7::kGramophonePlaying);
        EXPECT_TRUE(notes()->isEmitting());

        // Copied because the tune pointer refers to the recorded calls, to which the following
        // steps may add.
        const unsigned id = tune->id;
        stepSeconds(1);
        EXPECT_TRUE(notes()->isActive());
        tapNode(gramophone);
        EXPECT_EQ(idsStopped(), std::vector<unsigned>{id});
        // Empties the list so that the next pass sees its own stop alone. The tune pointer must
        // not be used after this.
        audio->clearCalls();
        EXPECT_EQ(gramophone->getTag(), Story7::kGramophoneSilent);
        EXPECT_FALSE(notes()->isEmitting());
    }
}

// ---- The jack-in-the-box ----

namespace {

struct BoxMoment {
    double at;  // after the tap
    const char* lid;
    bool shadowShown;
    // The spring scales evenly, so one value stands for both axes.
    float springScale;  // < 0: not checked (in between)
};

const BoxMoment kBoxTimeline[] = {
    {0.05, "ph7_box_close.png", true, 0.0f},  {0.15, "ph7_box_upper1.png", true, -1},
    {0.25, "ph7_box_upper2.png", true, -1},   {0.75, "ph7_box_upper2.png", true, 1.0f},
    {1.35, "ph7_box_upper1.png", true, 1.0f}, {1.45, "ph7_box_close.png", true, 1.0f},
    {1.55, "ph7_box_close.png", false, -1},   {1.65, "ph7_box_close.png", false, 0.0f},
};

}  // namespace

TEST_F(Story7Test, TheJackSpringsOutOfItsBoxAndBackInAsTheLidOpensAndCloses) {
    settle();
    engine::Node* spring = page->node("spring");
    engine::Sprite* lid = sprite("box lid");
    engine::Node* shadow = page->node("box shadow");
    // Read before the tap, so that the moments are counted from the touch. Each stepTo refers to
    // this one start, which keeps frame rounding from adding up over the rows.
    const double tapped = now();
    tapNode(page->node("box front"));
    EXPECT_EQ(played("Joker Tap.mp3"), 1u);

    // Time only runs forward here, so the rows have to stay in rising order.
    for (const BoxMoment& m : kBoxTimeline) {
        SCOPED_TRACE(m.at);
        stepTo(tapped, m.at);
        EXPECT_EQ(lid->getFileName(), m.lid);
        EXPECT_EQ(shadow->isVisible(), m.shadowShown);
        if (m.springScale >= 0) {
            EXPECT_NEAR(spring->getScaleX(), m.springScale, 1e-3);
            EXPECT_NEAR(spring->getScaleY(), m.springScale, 1e-3);
        }
    }
}

TEST_F(Story7Test, TheSpringOvershootsBeforeItSettles) {
    settle();
    engine::Node* spring = page->node("spring");
    const double tapped = now();
    tapNode(page->node("box front"));
    // The starting values 0 and 2 lie outside what the spring reaches afterwards, so the first
    // samples replace them.
    float highest = 0;
    float lowestAfterPeak = 2;
    while (now() - tapped < 0.5) {
        step();
        highest = std::max(highest, spring->getScaleX());
        // Earlier samples are left out because the spring grows from 0, and those small values
        // would hide the dip to 0.9 after the peak.
        if (now() - tapped > 0.32) lowestAfterPeak = std::min(lowestAfterPeak, spring->getScaleX());
    }
    // The peak may fall between two frames, hence the wider tolerance than in the timeline test.
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    EXPECT_NEAR(lowestAfterPeak, 0.9f, 0.01f);
}

TEST_F(Story7Test, TheBoxIgnoresTapsForItsWholeOnePointSixSeconds) {
    settle();
    engine::Node* box = page->node("box front");
    const double tapped = now();
    tapNode(box);
    // Lid and shadow are done by now; only the spring is still busy.
    stepTo(tapped, 1.55);
    tapNode(box);
    EXPECT_EQ(played("Joker Tap.mp3"), 1u);

    stepTo(tapped, 1.65);
    tapNode(box);
    EXPECT_EQ(played("Joker Tap.mp3"), 2u);
    // The shadow had been hidden by 1.55 s, so seeing it again shows that a new run has started
    // from the beginning.
    EXPECT_TRUE(page->node("box shadow")->isVisible());
}

// ---- The clock and the squirrel ----

TEST_F(Story7Test, TheClockRingsTwiceAndIsBusyTwoSecondsLonger) {
    settle();
    SkeletonAnimation* clock = skeleton("clock");
    // The length comes from the skeleton's own data, so the times below follow the animation if it
    // is changed. Zero would make them meaningless.
    const double alarm = GetAnimationDuration(clock, "Alarm");
    ASSERT_GT(alarm, 0.0);
    const double tapped = now();
    tapNode(clock);
    EXPECT_EQ(played("Clock Tap.mp3"), 1u);
    EXPECT_EQ(currentName(clock), "Alarm");
    // The second ring is a queued entry of its own and not a loop, which is why the current one
    // must not be looping.
    EXPECT_EQ(queuedName(clock), "Alarm");
    EXPECT_FALSE(clock->getCurrent(1)->getLoop());

    // The busy time ends 2 s after one alarm's length: a tap at 1.9 s is still ignored, one at
    // 2.05 s counts.
    stepTo(tapped, alarm + 1.9);
    tapNode(clock);
    EXPECT_EQ(played("Clock Tap.mp3"), 1u);
    // Its "Idle" does not come back: the second alarm holds its last pose.
    EXPECT_EQ(currentName(clock), "Alarm");
    EXPECT_EQ(queuedName(clock), "");

    stepTo(tapped, alarm + 2.05);
    tapNode(clock);
    EXPECT_EQ(played("Clock Tap.mp3"), 2u);
}

TEST_F(Story7Test, TheSleepersTapLineIsVoicedAgainByItsChatterAndSleepReturns) {
    settle();
    SkeletonAnimation* squirrel = skeleton("squirrel");
    const double tap = GetAnimationDuration(squirrel, "Tap");
    ASSERT_GT(tap, 0.0);
    const CharacterChatter& chatter = *page->getChatters().front();
    const double tapped = now();

    // Press and release are sent apart to tell the two voices from each other: the page plays the
    // line at the press, and the chatter plays it again on the next frame, when it finds the new
    // animation name.
    touchDown(centreOf(squirrel));
    EXPECT_EQ(played("Story7_Tap.mp3"), 1u);
    EXPECT_EQ(currentName(squirrel), "Tap");
    step();
    touchUp(centreOf(squirrel));
    EXPECT_EQ(played("Story7_Tap.mp3"), 2u);
    EXPECT_EQ(chatter.getLastChatterAnimation(), "Tap");
    EXPECT_EQ(queuedName(squirrel), "Sleeping");

    // A tap 0.1 s before the animation ends adds no line, neither from the page nor from the
    // chatter.
    stepTo(tapped, tap - 0.1);
    tapNode(squirrel);
    EXPECT_EQ(played("Story7_Tap.mp3"), 2u);

    stepTo(tapped, tap + 0.05);
    EXPECT_EQ(currentName(squirrel), "Sleeping");
    EXPECT_EQ(chatter.getLastChatterAnimation(), "Sleeping");
    tapNode(squirrel);
    // The new tap adds two more lines, 2 + 2 = 4, as the page and the chatter each speak once
    // more.
    EXPECT_EQ(played("Story7_Tap.mp3"), 4u);
    EXPECT_EQ(calls("stopEffect"), 0u);
}
