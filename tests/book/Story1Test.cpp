// Page 1: the visitors behind their tap markers and how long each marker stays away, the
// bee's extra guard, the voice window a squirrel tap opens, the wind wheel, the flower with
// its borrowed guards, the leaves of the hidden big tree, and taps through the squash.
#include <gtest/gtest.h>

#include "AnimationMaster.h"
#include "AppGlobals.h"
#include "PageTest.h"
#include "Story1.h"
#include "engine/core/Sprite.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationClip.h"
#include "engine/skeleton/TrackEntry.h"

using engine::Vec2;

namespace {

class Story1Test : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        enterPage<Story1>();
        stepSeconds(1.2);
    }
};

const PageTest::VisitorCase kVisitors[] = {
    {"ladybug", "marker 4", "Ant_Tap_1.mp3", nullptr, nullptr, 3.5, 3.5},
    {"ant", "marker 2", "Ant_Tap_1.mp3", nullptr, nullptr, 3.5, 3.5},
    {"bee", "marker 5", "Fly ( 8 time reapeat ).mp3", nullptr, nullptr, 3.2, 3.5},
    // The rabbit's marker stays away a second longer than the rabbit.
    {"rabbit", "marker 3", "Rebbit_Tap.mp3", nullptr, nullptr, 3.5, 4.5},
    {"spider", "marker 6", "Spider Tap.mp3", nullptr, nullptr, 3.0, 3.2},
};

class VisitorTest : public Story1Test, public ::testing::WithParamInterface<PageTest::VisitorCase> {};

}  // namespace

TEST_P(VisitorTest, ComesOutWhileItsMarkerIsAwayAndAnswersAgainWhenItIsBack) {
    expectComesOutWhileItsMarkerIsAway(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Visitors, VisitorTest, ::testing::ValuesIn(kVisitors),
                         [](const auto& info) { return std::string(info.param.visitor); });

// Its marker alone would admit the tap; a honey bee still out refuses it, and the refused
// touch goes on down the chain to the big tree, whose box holds the marker.
TEST_F(Story1Test, TheBeeMarkerIsRefusedWhileTheHoneyBeeIsOut) {
    engine::Node* marker = node("marker 5");
    const char* buzz = "Fly ( 8 time reapeat ).mp3";
    ASSERT_TRUE(node("big tree")->getBoundingBox().containsPoint(marker->getPosition()));

    EXPECT_TRUE(answersWith(marker, buzz));
    EXPECT_TRUE(node("honey bee")->isVisible());
    EXPECT_FALSE(leaves()->isEmitting());

    stepSeconds(3.6);
    ASSERT_TRUE(marker->isVisible());
    node("honey bee")->setVisible(true);
    EXPECT_FALSE(answersWith(marker, buzz));
    EXPECT_TRUE(leaves()->isEmitting());
}

TEST_F(Story1Test, TheRabbitComesOutOfItsHoleAndPlaysItsTap) {
    const double tapped = now();
    tapNode(node("marker 3"));
    step(2);

    for (const char* part : {"rabbit hole", "hole rim"}) {
        EXPECT_TRUE(node(part)->isVisible()) << part;
        EXPECT_EQ(node(part)->getOpacity(), 255) << part;
    }
    EXPECT_EQ(currentName(controller("rabbit")), "Tap");
    stepTo(tapped, 3.55);
    EXPECT_FALSE(node("rabbit hole")->isVisible());
    EXPECT_FALSE(node("hole rim")->isVisible());
}

TEST_F(Story1Test, TheWindWheelTurnsThreeTimesAndIsBlockedForOnePointEightSeconds) {
    auto* wheel = page->nodeAs<engine::Sprite>("wind wheel");
    const double tapped = now();
    tapNode(wheel);
    EXPECT_EQ(played("Other button.mp3"), 1u);
    EXPECT_EQ(played("Wheel Tap.mp3"), 1u);

    stepTo(tapped, 1.7);
    tapNode(wheel);
    EXPECT_EQ(played("Wheel Tap.mp3"), 1u);
    EXPECT_EQ(wheel->getFileName(), "P4_wind3.png");
    stepTo(tapped, 1.85);
    tapNode(wheel);
    EXPECT_EQ(played("Wheel Tap.mp3"), 2u);
}

// The flower sways for ever; the sky's delay and the parked marker 1 guard it instead.
TEST_F(Story1Test, FlowerTwoBloomsOnceInThreeSecondsAndClosesOnItsFirstPicture) {
    auto* flower = page->nodeAs<engine::Sprite>("flower 2");
    engine::Node* marker = node("marker 1");
    const double tapped = now();
    tapNode(flower);
    EXPECT_EQ(played("Flower_Tap.mp3"), 1u);
    EXPECT_FALSE(marker->isVisible());

    stepTo(tapped, 1.0);
    EXPECT_EQ(flower->getFileName(), "Flower_5.png");
    stepTo(tapped, 2.85);
    EXPECT_EQ(flower->getFileName(), "Flower_2.png");
    tapNode(flower);
    EXPECT_EQ(played("Flower_Tap.mp3"), 1u);

    stepTo(tapped, 3.05);
    EXPECT_TRUE(marker->isVisible());
    tapNode(flower);
    EXPECT_EQ(played("Flower_Tap.mp3"), 2u);
}

TEST_F(Story1Test, TheHiddenBigTreeStillDropsLeavesAndATapRestartsTheFall) {
    EXPECT_FALSE(node("big tree")->isVisible());
    EXPECT_FALSE(leaves()->isEmitting());
    const Vec2 spot(420, 450);
    ASSERT_TRUE(node("big tree")->getBoundingBox().containsPoint(spot));

    tapPage(spot);
    EXPECT_TRUE(leaves()->isEmitting());
    stepSeconds(0.5);
    ASSERT_GT(leaves()->getParticleCount(), 0);

    tapPage(spot);
    EXPECT_EQ(leaves()->getParticleCount(), 0);
    EXPECT_TRUE(leaves()->isEmitting());
}

// Marker 5 sits 250 units above the page's centre: squashed, 200 above the window's.
TEST_F(Story1Test, TapsAreMeasuredInThePagesSquashedSpace) {
    engine::Node* marker = node("marker 5");
    const engine::Rect box = marker->getBoundingBox();
    const Vec2 centre(box.getMidX(), box.getMidY());

    tap(centre);
    EXPECT_EQ(played("Fly ( 8 time reapeat ).mp3"), 0u);

    tap(pagePoint(centre));
    EXPECT_EQ(played("Fly ( 8 time reapeat ).mp3"), 1u);
}

TEST_F(Story1Test, TheTallLayoutSquashesThePageAndStretchesItsBackdrop) {
    EXPECT_FLOAT_EQ(page->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(node("sky")->getScaleY(), 1.25f);
    EXPECT_FLOAT_EQ(node("upper background one")->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(node("upper background")->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(node("background leaves")->getScaleY(), 1.0f);
}
