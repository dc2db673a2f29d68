// Page 4: its layout, the hidden animals and how long each keeps its spot busy, the order of
// the tap chain, the squirrel's tap voice against stop_sound and one chatter line a visit.
// The windmill garden it shares with page 6 is WindmillGardenTest's.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "AppGlobals.h"
#include "PageTest.h"
#include "Story4.h"
#include "engine/base/Random.h"
#include "engine/core/Sprite.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationClip.h"
#include "engine/skeleton/TrackEntry.h"

using engine::SkeletonAnimation;
using engine::Vec2;

namespace {

class Story4Test : public PageTest {
protected:
    // Enters with the given draws and steps past the first second.
    void enterWith(const std::vector<std::uint32_t>& bee, const std::vector<std::uint32_t>& later) {
        enterDrawing(bee, later, [] { return Story4::createScene(); });
        story = static_cast<Story4*>(page);
        entered = now();
        stepSeconds(1.2);
    }
    // Even draws: the squirrel answers with "Tap_1".
    void enterPage4() { enterWith(kBeeInTheCorner, {2}); }

    bool chatterLineUsed() const { return story->getChatters().front()->getChatterVoicePlayed(); }
    // A point of `target` that no earlier target of the chain covers.
    void tapOnly(const engine::Node* target) {
        tapClearOf(target, {engine::Rect(311, 643, 329, 964)},
                   {"windmill wheel", "spider", "squirrel", "caterpillar", "snake"});
    }

    Story4* story = nullptr;
    double entered = 0;
};

// I5_Width 44 and BtnScaleY 0.8 after launch; the tall layout stretches the sky, the
// background and the tree.
const PageTest::RowCase kRows[] = {
    {"sky", 0, true, {384, 712}, 1, 2, 255},
    {"cloud 1", 0, false, {}, 1, 1, 255},
    {"background", 2, true, {384, 512}, 1, 2, 255},
    {"tree", 2, true, {296, 564.8f}, 1.25f, 1.5f, 255},
    {"leaves", 5, true, {85, 526}, 1, 1, 255},
    {"dove house", 7, true, {690, 710}, 1.3f, 1.2f, 0},
    {"corner flower", 7, true, {85, -63}, 1, 0.8f, 255},
    {"scarecrow body", 4, true, {56, 417}, 1, 1, 255},
    {"scarecrow swing part", 4, true, {56, 417}, 1, 1, 255},
    {"windmill body", 4, true, {154, 389}, 1, 0.8f, 255},
    {"windmill wheel", 4, true, {148, 428}, 1, 0.8f, 255},
    {"snake hole", 4, true, {74, 111}, 1, 1, 0},
    {"flower 1", 8, true, {169, -113}, 1, 0.8f, 255},
    {"flower 2", 8, true, {81, -117}, 1, 0.8f, 255},
    {"marker 1", 8, true, {87, 862}, 1, 1, 255},
    {"marker 2", 8, true, {74, 113}, 1, 1, 255},
    {"marker 3", 8, true, {552, -73}, 1, 1, 255},
    {"marker 4", 8, true, {698, 702}, 1, 1, 255},
    {"squirrel", 4, true, {440, -66}, 0.9f, 0.72f, 255},
    {"caterpillar", 5, true, {547, -67}, -0.2f, 0.16f, 0},
    {"snake", 5, true, {52, 104}, 0.15f, 0.12f, 0},
    {"dove", 21, true, {689, 674}, -0.45f, 0.36f, 0},
    {"honey bee", 8, false, {}, -0.3f, 0.24f, 255},
    {"spider", 2, true, {80, 789}, 1, 1, 0},
};

class Story4RowTest : public Story4Test, public ::testing::WithParamInterface<PageTest::RowCase> {};

}  // namespace

TEST_P(Story4RowTest, StandsWhereItsRowSays) {
    const PageTest::RowCase& c = GetParam();
    enterPage4();
    expectStandsWhereItsRowSays(c);
}

INSTANTIATE_TEST_SUITE_P(Rows, Story4RowTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return PageTest::caseName(info.param.row); });

TEST_F(Story4Test, EntersAsPageFourWithTheSquashedLayoutAndItsFirstAnimations) {
    enterPage4();
    EXPECT_EQ(SelectedStory, 4);
    EXPECT_FLOAT_EQ(page->getScaleY(), 0.8f);
    EXPECT_EQ(played("Story5_Lipsing.mp3"), 1u);
    EXPECT_EQ(currentName(skeleton("spider")), "Idle_2");
    EXPECT_EQ(currentName(skeleton("honey bee")), "Fly");
    EXPECT_EQ(currentName(skeleton("dove")), "Idle");
    EXPECT_EQ(story->getChatters().front()->getChatterAnimations(),
              (std::vector<std::string>{"Idle", "Idle_EB", "Left", "Lipsing", "Right"}));
}

TEST_F(Story4Test, TheSnakeRisesWhileItIsOut) {
    enterPage4();
    const float rest = skeleton("snake")->getPositionY();
    tapOnly(skeleton("snake"));
    step();
    EXPECT_NEAR(skeleton("snake")->getPositionY(), rest + 25, 1e-3);
}

TEST_F(Story4Test, TheSpidersMarkerComesBackOnlyAfterTheSpiderStartsToFade) {
    enterPage4();
    engine::Node* spider = page->node("spider");
    engine::Node* marker = page->node("marker 1");
    const double tapped = now();
    tapNode(spider);
    stepTo(tapped, 3.05);
    EXPECT_LT(spider->getOpacity(), 255);
    EXPECT_EQ(marker->getOpacity(), 0);
    stepTo(tapped, 3.2);
    EXPECT_GT(marker->getOpacity(), 0);
}

namespace {

struct SquirrelCase {
    const char* name;
    std::uint32_t draw;
    const char* animation;
    const char* voice;
    double blockedFor;  // 0.5 s plus the animation
};

const SquirrelCase kSquirrelCases[] = {
    {"Even", 2, "Tap_1", "Story5_Tap_1.mp3", 1.7},
    {"Odd", 3, "Tap_2", "Story5_Tap_2.mp3", 1.9},
};

class Story4SquirrelTest : public Story4Test, public ::testing::WithParamInterface<SquirrelCase> {};

}  // namespace

// Once the visit's chatter line is used, the tap voice is the only one a tap starts.
TEST_P(Story4SquirrelTest, AnswersWithTheDrawnTapAndIgnoresTapsUntilItIsOver) {
    const SquirrelCase& c = GetParam();
    enterWith(kBeeInTheCorner, {c.draw});
    ASSERT_TRUE(stepUntil([this] { return chatterLineUsed(); }, 5));
    SkeletonAnimation* squirrel = skeleton("squirrel");
    const double tapped = now();
    tapOnly(squirrel);
    EXPECT_EQ(currentName(squirrel), c.animation);
    EXPECT_EQ(played(c.voice), 1u);
    EXPECT_EQ(story->getTapSoundId(), idsOf(c.voice).back());
    stepTo(tapped, c.blockedFor - 0.1);
    tapOnly(squirrel);
    EXPECT_EQ(played(c.voice), 1u);
    stepTo(tapped, c.blockedFor + 0.05);
    tapOnly(squirrel);
    EXPECT_EQ(played(c.voice), 2u);
}

INSTANTIATE_TEST_SUITE_P(Draws, Story4SquirrelTest, ::testing::ValuesIn(kSquirrelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A new tap voice cuts the last one; 4 s after each squirrel tap the latest tap voice stops.
TEST_F(Story4Test, TheSquirrelCutsTheLastTapVoiceAndStopSoundFollowsFourSecondsLater) {
    enterPage4();
    stepTo(entered, 4.1);  // past the entry's stop_sound
    SkeletonAnimation* squirrel = skeleton("squirrel");
    const double first = now();
    tapOnly(squirrel);
    const unsigned one = idsOf("Story5_Tap_1.mp3").back();
    stepTo(first, 1.8);
    tapOnly(skeleton("caterpillar"));
    stepTo(first, 2.4);
    const std::vector<unsigned> caterpillar = idsOf("Caterpillar_Tap.mp3");
    ASSERT_EQ(caterpillar.size(), 1u);
    EXPECT_TRUE(stopped(one));
    EXPECT_EQ(story->getTapSoundId(), caterpillar.front());

    stepTo(first, 3.95);
    EXPECT_FALSE(stopped(caterpillar.front()));
    stepTo(first, 4.05);
    EXPECT_TRUE(stopped(caterpillar.front()));
}

// Each squirrel tap has its own stop_sound: a second tap does not lose its own 4 s.
TEST_F(Story4Test, EverySquirrelTapStopsTheLatestVoiceFourSecondsLater) {
    enterPage4();
    stepTo(entered, 4.1);  // past the entry's stop_sound
    SkeletonAnimation* squirrel = skeleton("squirrel");
    const double first = now();
    tapOnly(squirrel);
    stepTo(first, 1.8);
    tapOnly(squirrel);
    const unsigned second = idsOf("Story5_Tap_1.mp3").back();
    ASSERT_EQ(story->getTapSoundId(), second);
    const std::size_t cutBySecondTap = stopsOf(second);
    stepTo(first, 4.05);
    EXPECT_EQ(stopsOf(second), cutBySecondTap + 1);  // the first tap's stop_sound
    stepTo(first, 5.75);
    EXPECT_EQ(stopsOf(second), cutBySecondTap + 1);
    stepTo(first, 5.9);
    EXPECT_EQ(stopsOf(second), cutBySecondTap + 2);  // the second tap's own
}

TEST_F(Story4Test, TheEntrysStopSoundStopsATapVoiceStartedBefore) {
    enterPage4();
    tapOnly(skeleton("dove"));
    stepTo(entered, 1.9);
    const std::vector<unsigned> coo = idsOf("Dove_Jump.mp3");
    ASSERT_EQ(coo.size(), 1u);
    stepTo(entered, 3.9);
    EXPECT_FALSE(stopped(coo.front()));
    stepTo(entered, 4.1);
    EXPECT_TRUE(stopped(coo.front()));
}

// The wheel comes before the crown in the chain.
TEST_F(Story4Test, ATouchOnTheWheelInsideTheCrownSpinsTheWheelAndDropsNoLeaves) {
    enterPage4();
    engine::Sprite* wheel = sprite("windmill wheel");
    wheel->setPosition({450, 800});
    const std::size_t before = emitters();
    tapPage({450, 800});
    EXPECT_EQ(played("Wheel Tap.mp3"), 1u);
    EXPECT_EQ(emitters(), before);
}

namespace {

struct ChatterCase {
    const char* name;
    std::vector<std::uint32_t> chatterDraws;
    const char* voice;
    std::size_t times;  // with the entry's "Story5_Lipsing.mp3"
};

// "Left" (index 2) has a line; "Right" (index 4) is silent and leaves the line to "Lipsing" (3).
const ChatterCase kChatterCases[] = {
    {"FirstDrawSpeaks", {2}, "Story5_Left.mp3", 1},
    {"SilentDrawLeavesTheLineForTheNext", {4, 3}, "Story5_Lipsing.mp3", 2},
};

class Story4ChatterTest : public Story4Test, public ::testing::WithParamInterface<ChatterCase> {};

}  // namespace

TEST_P(Story4ChatterTest, TheSquirrelSpeaksOneLineAVisit) {
    const ChatterCase& c = GetParam();
    enterWith(kBeeInTheCorner, c.chatterDraws);
    stepSeconds(25);
    EXPECT_EQ(played(c.voice), c.times);
    EXPECT_EQ(played("Story5_Left.mp3") + played("Story5_Lipsing.mp3"), 2u);
    EXPECT_TRUE(story->getChatters().front()->getChatterVoicePlayed());
}

INSTANTIATE_TEST_SUITE_P(Draws, Story4ChatterTest, ::testing::ValuesIn(kChatterCases),
                         [](const auto& info) { return std::string(info.param.name); });
