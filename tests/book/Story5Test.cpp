// Page 5: the garden of page 0 with its own places and scales, the squirrel that starts by
// talking and speaks one chatter line per visit, the markers that fade while their animal is
// out, and the page's quiet start (no music change, no interstitial).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "AppGlobals.h"
#include "Levelscreen.h"
#include "PageTest.h"
#include "Story5.h"
#include "engine/base/Random.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationClip.h"
#include "engine/skeleton/TrackEntry.h"

using engine::SkeletonAnimation;
using engine::Vec2;

namespace {

class Story5PageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        enterPage<Story5>();
    }
    // The squirrel's chatter lines (its tap lines would share the pattern, but this page has none).
    std::size_t chatterLines() const {
        const std::vector<std::string> files = effectsPlayed();
        return std::size_t(std::count_if(files.begin(), files.end(),
                                         [](const std::string& file) { return file.rfind("Story1_", 0) == 0; }));
    }
};

struct PlacedNode {
    const char* name;
    Vec2 position;
    float scaleX;
    float scaleY;  // after the tall layout (the page is squashed, some rows stretched)
};

// After launch: layout scale 1, BtnScaleY 0.8, I5_Width 44, isIphone5 set.
const PlacedNode kPlacedNodes[] = {
    {"sky", {384, 823}, 1, 1.25f},        {"background", {384, 512}, 1, 1.25f},
    {"tree", {384, 468}, 1, 1.25f},       {"snake pole", {84, -100}, 1, 1},
    {"snake", {70, -126}, 0.2f, 0.28f},   {"snake upper part", {37600000, 511}, 1, 1},
    {"pigeon", {696, 685}, -0.4f, 0.32f}, {"squirrel", {601, 113}, 1.1f, 1.0f},
    {"marker 1", {715, 719}, 1, 1},       {"marker 2", {4545, 45454}, 1, 1},
    {"marker 3", {4545, 45454}, 1, 1},    {"marker 4", {4545, 45454}, 1, 1},
    {"marker 5", {88, 735}, 1, 1},        {"marker 6", {88, -58}, 1, 1},
};

class Story5LayoutTest : public Story5PageTest, public ::testing::WithParamInterface<PlacedNode> {};

}  // namespace

TEST_P(Story5LayoutTest, StandsWhereThisPageDiffersFromPageZero) {
    const PlacedNode& c = GetParam();
    engine::Node* placed = page->node(c.name);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getPosition(), c.position);
    EXPECT_FLOAT_EQ(placed->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(placed->getScaleY(), c.scaleY);
}

INSTANTIATE_TEST_SUITE_P(Rows, Story5LayoutTest, ::testing::ValuesIn(kPlacedNodes),
                         [](const auto& info) { return PageTest::caseName(info.param.name); });

TEST_F(Story5PageTest, MarkersAreSeenAboveThePictureAndTheHoleRimNever) {
    for (const char* name : {"marker 1", "marker 5", "marker 6"}) {
        auto* marker = page->nodeAs<engine::Sprite>(name);
        ASSERT_NE(marker, nullptr) << name;
        EXPECT_EQ(marker->getFileName(), "Common_Border.png") << name;
        EXPECT_EQ(marker->getLocalZOrder(), 2) << name;
        EXPECT_EQ(marker->getOpacity(), 255) << name;
        EXPECT_TRUE(marker->isVisible()) << name;
    }
    // Nowhere near the page, even through its squash.
    const engine::Rect rim = page->node("snake upper part")->getBoundingBox();
    EXPECT_FALSE(rim.intersectsRect(engine::Rect(-768, -1024, 3 * 768, 3 * 1024)));
}

// The squirrel starts talking at once; the first chatter frame finds "Lipsing" and speaks the
// page's one chatter line. Nothing else changes at 1 s: no music, no interstitial.
TEST_F(Story5PageTest, StartsTalkingAndLeavesTheMusicOfPageZeroAlone) {
    EXPECT_EQ(currentName(skeleton("squirrel")), "Lipsing");
    EXPECT_EQ(played(Story5::kEntryVoice), 1u);
    step();
    EXPECT_EQ(played("Story1_Lipsing.mp3"), 1u);
    ASSERT_FALSE(screensSent().empty());
    EXPECT_EQ(screensSent().front(), "Marrowfen : Story5");
    EXPECT_EQ(SelectedStory, 5);

    stepSeconds(1.2);
    EXPECT_EQ(calls("playBackgroundMusic"), 0u);
    EXPECT_EQ(calls("stopBackgroundMusic"), 0u);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 0u);
}

TEST_F(Story5PageTest, TappingTheSquirrelCutsItsChatterLineButNotItsEntryVoice) {
    stepSeconds(1.2);
    const unsigned chatterLine = idOfPlayed("Story1_Lipsing.mp3");
    const unsigned entryVoice = idOfPlayed(Story5::kEntryVoice);
    ASSERT_NE(chatterLine, 0u);
    ASSERT_NE(chatterLine, entryVoice);

    tapNode(skeleton("squirrel"));
    EXPECT_EQ(idsStopped(), std::vector<unsigned>{chatterLine});
    EXPECT_EQ(currentName(skeleton("squirrel")).rfind("Tap_", 0), 0u);
}

// Every draw is "Laugh", which has a voice file: page 0 would say it after every rest, this
// page says nothing after its first line, until the page is entered again.
TEST_F(Story5PageTest, SpeaksOneChatterLinePerVisit) {
    const std::uint32_t laugh = 4;
    ASSERT_EQ(GardenPage::squirrelChatter()[laugh], "Laugh");
    engine::RandomSource::install(
        std::make_shared<engine::ScriptedRandom>(std::initializer_list<std::uint32_t>{laugh}));

    stepSeconds(20);
    EXPECT_EQ(chatterLines(), 1u);
    const std::string showing = currentName(skeleton("squirrel"));
    EXPECT_TRUE(showing == "Laugh" || showing == "Idle") << showing;

    runScene(Story5::createScene());
    page = runningPage();
    ASSERT_NE(page, nullptr);
    stepSeconds(20);
    EXPECT_EQ(chatterLines(), 2u);
    EXPECT_EQ(played(Story5::kEntryVoice), 2u);
}

TEST_F(Story5PageTest, TheBackKeyReturnsToPageZero) {
    stepSeconds(1.2);
    keyBack();
    finishTransition();
    EXPECT_EQ(runningScreenName(), "Levelscreen");
}

namespace {

struct MarkedAnimal {
    const char* animal;
    const char* marker;
    double hold;  // the marker is gone while the animal is out
};

const MarkedAnimal kMarkedAnimals[] = {
    {"snake", "marker 6", 2.5},
    {"spider", "marker 5", 3.5},
    {"pigeon", "marker 1", 2.5},
};

class Story5MarkerTest : public Story5PageTest, public ::testing::WithParamInterface<MarkedAnimal> {};

}  // namespace

TEST_P(Story5MarkerTest, HidesWhileItsAnimalIsOutAndFadesBackOverThreeTenths) {
    const MarkedAnimal& c = GetParam();
    stepSeconds(1.2);
    engine::Node* animal = page->node(c.animal);
    engine::Node* marker = page->node(c.marker);
    const double tapped = now();
    tapNode(animal);
    step();
    EXPECT_EQ(animal->getOpacity(), 255);
    EXPECT_EQ(marker->getOpacity(), 0);

    stepTo(tapped, c.hold - 0.05);
    EXPECT_EQ(marker->getOpacity(), 0);
    stepTo(tapped, c.hold + 0.15);
    EXPECT_GT(marker->getOpacity(), 0);
    EXPECT_LT(marker->getOpacity(), 255);
    stepTo(tapped, c.hold + 0.35);
    EXPECT_EQ(marker->getOpacity(), 255);
    EXPECT_EQ(marker->getNumberOfRunningActions(), 0u);
    // The others never moved.
    for (const MarkedAnimal& other : kMarkedAnimals) {
        if (std::string(other.marker) == c.marker) continue;
        EXPECT_EQ(page->node(other.marker)->getOpacity(), 255) << other.marker;
    }
}

INSTANTIATE_TEST_SUITE_P(Animals, Story5MarkerTest, ::testing::ValuesIn(kMarkedAnimals),
                         [](const auto& info) { return std::string(info.param.animal); });

// The snake's spot: it rises from its new hole, and its marker comes back only after it has
// gone (the snake is busy for 3.5 s, its marker for 2.8 s).
TEST_F(Story5PageTest, TheSnakeIsTappableAtItsNewHoleAndBusyForThreeAndAHalfSeconds) {
    stepSeconds(1.2);
    SkeletonAnimation* snake = skeleton("snake");
    const double tapped = now();
    tapNode(snake);
    stepTo(tapped, 0.55);
    EXPECT_EQ(played("Sneke_Tap.mp3"), 1u);
    EXPECT_EQ(currentName(snake), "Tap");

    stepTo(tapped, 3.4);
    tapNode(snake);
    stepSeconds(0.6);
    EXPECT_EQ(played("Sneke_Tap.mp3"), 1u);
    stepTo(tapped, 3.55);
    tapNode(snake);
    stepSeconds(0.6);
    EXPECT_EQ(played("Sneke_Tap.mp3"), 2u);
}
