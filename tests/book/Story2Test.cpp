// Page 2: the visitors and props behind their tap markers and how long each marker stays
// away, the squirrels ahead of every marker and the voice window they open, the frame
// animations with their guards, leaves falling on the tapped side, and the fly carried by
// its controller's own layer.
#include <gtest/gtest.h>

#include <ostream>

#include "AnimationMaster.h"
#include "AppGlobals.h"
#include "PageTest.h"
#include "Story2.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationClip.h"
#include "engine/skeleton/TrackEntry.h"

using engine::Vec2;

namespace {

// After launch: layout scale 1, I5_Width 44, the tall layout.
class Story2Test : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        enterPage<Story2>();
        stepSeconds(1.2);
    }
};

const PageTest::VisitorCase kVisitors[] = {
    {"stand picture", "marker 5", "Flower_Tap.mp3", nullptr, nullptr, 3.5, 5.0},
    // Gone from sight after 3.5 s, yet it can come out again only after 5 s.
    {"dove", "marker 4", "Dove_Random.mp3", " Caterpillar_Tap.mp3", "bird house", 3.5, 5.0},
    {"snake", "marker 2", "Sneke_Tap.mp3", nullptr, "snake hole", 2.7, 5.5},
    {"spider", "marker 1", "Spider Tap.mp3", nullptr, nullptr, 3.0, 3.2},
};

class Story2VisitorTest : public Story2Test, public ::testing::WithParamInterface<PageTest::VisitorCase> {};

}  // namespace

TEST_P(Story2VisitorTest, ComesOutWhileItsMarkerIsAwayAndAnswersAgainWhenItIsBack) {
    expectComesOutWhileItsMarkerIsAway(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Story2Visitors, Story2VisitorTest, ::testing::ValuesIn(kVisitors), [](const auto& info) {
    std::string name = info.param.visitor;
    std::erase(name, ' ');
    return name;
});

// The dove plays one of its tap animations once it is out; the snake never does.
TEST_F(Story2Test, TheDovePlaysItsTapAndTheSnakeKeepsToItsIdleList) {
    tapNode(node("marker 4"));
    tapNode(node("marker 2"));
    step(3);
    const std::string dove = currentName(controller("dove"));
    EXPECT_TRUE(dove == "Jump" || dove == "Lookaround") << dove;
    for (int frame = 0; frame < 150; ++frame) {
        step();
        ASSERT_NE(currentName(controller("snake")), "Tap");
    }
}

namespace {

struct SquirrelCase {
    const char* squirrel;
    engine::Rect area;
    const char* voicePrefix;
};

const SquirrelCase kSquirrels[] = {
    {"young squirrel", {192, 227, 146, 50}, "Story1_Tap_"},
    {"mother squirrel", {456, 281, 221, 50}, "Story2_1_Tap_"},
};

void PrintTo(const SquirrelCase& c, std::ostream* os) { *os << c.squirrel; }

Vec2 middleOf(const engine::Rect& area) { return {area.getMidX(), area.getMidY()}; }

class Story2SquirrelTest : public Story2Test, public ::testing::WithParamInterface<SquirrelCase> {};

}  // namespace

// The squirrels come first in the chain: a marker lying in the rectangle gets nothing.
TEST_P(Story2SquirrelTest, IsAnsweredAheadOfAMarkerInItsRectangle) {
    const SquirrelCase& c = GetParam();
    engine::Node* marker = node("marker 2");
    marker->setPosition(middleOf(c.area));
    ASSERT_TRUE(marker->getBoundingBox().containsPoint(middleOf(c.area)));

    tapPage(middleOf(c.area));
    step(2);
    EXPECT_EQ(played("Sneke_Tap.mp3"), 0u);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_FALSE(node("snake")->isVisible());
    EXPECT_EQ(currentName(controller(c.squirrel)).rfind("Tap_", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Story2Squirrels, Story2SquirrelTest, ::testing::ValuesIn(kSquirrels), [](const auto& info) {
    return std::string(info.param.squirrel).starts_with("young") ? "YoungSquirrel" : "MotherSquirrel";
});

namespace {

struct FramesCase {
    const char* target;
    const char* sound;
    double blockedFor;
    const char* lastPicture;   // shown once the frames are over
    const char* firstPicture;  // shown as soon as a new tap starts them again
};

const FramesCase kFrameTargets[] = {
    {"wind wheel", "Wheel Tap.mp3", 1.8, "P4_wind3.png", "P4_wind1.png"},
    // The flower closes at 2.3 s, but the sky's delay keeps it shut until 3 s.
    {"flower 2", "Flower_Tap.mp3", 3.0, "Flower_2.png", "Flower_2.png"},
    {"door", "Drawer Close.mp3", 2.1, "img_door_3.png", "img_door_1.png"},
};

void PrintTo(const FramesCase& c, std::ostream* os) { *os << c.target; }

class Story2FramesTest : public Story2Test, public ::testing::WithParamInterface<FramesCase> {};

}  // namespace

TEST_P(Story2FramesTest, PlaysItsFramesOnceAndIsBlockedUntilTheyAreOver) {
    const FramesCase& c = GetParam();
    engine::Sprite* target = sprite(c.target);
    const double tapped = now();
    tapNode(target);
    EXPECT_EQ(played(c.sound), 1u);

    stepTo(tapped, c.blockedFor - 0.1);
    tapNode(target);
    EXPECT_EQ(played(c.sound), 1u);
    EXPECT_EQ(target->getFileName(), c.lastPicture);

    stepTo(tapped, c.blockedFor + 0.05);
    tapNode(target);
    EXPECT_EQ(played(c.sound), 2u);
    step(2);
    EXPECT_EQ(target->getFileName(), c.firstPicture);
}

INSTANTIATE_TEST_SUITE_P(Story2FrameTargets, Story2FramesTest, ::testing::ValuesIn(kFrameTargets),
                         [](const auto& info) {
                             std::string name = info.param.target;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(Story2Test, TheWindWheelAlsoClicksAndTheFlowerIsFullyOpenAfterOneSecond) {
    tapNode(node("wind wheel"));
    EXPECT_EQ(played("Other button.mp3"), 1u);
    const double tapped = now();
    tapNode(node("flower 2"));
    stepTo(tapped, 1.0);
    EXPECT_EQ(sprite("flower 2")->getFileName(), "Flower_5.png");
    stepTo(tapped, 2.35);
    EXPECT_EQ(sprite("flower 2")->getFileName(), "Flower_2.png");
}

TEST_F(Story2Test, TheDoorHidesItsMarkerForOnePointFiveSeconds) {
    engine::Node* marker = node("marker 3");
    const double tapped = now();
    tapNode(node("door"));
    step();
    EXPECT_FALSE(marker->isVisible());
    stepTo(tapped, 1.45);
    EXPECT_FALSE(marker->isVisible());
    stepTo(tapped, 1.55);
    EXPECT_TRUE(marker->isVisible());
}

namespace {

struct LeavesCase {
    const char* leaves;
    Vec2 spot;  // inside the leaves, clear of every earlier target
    float fromCentre;
};

const LeavesCase kLeaves[] = {
    {"left hanging leaves", {10, 990}, -300},
    {"right hanging leaves", {758, 990}, 300},
};

void PrintTo(const LeavesCase& c, std::ostream* os) { *os << c.leaves; }

class Story2LeavesTest : public Story2Test, public ::testing::WithParamInterface<LeavesCase> {};

}  // namespace

TEST_P(Story2LeavesTest, LeavesFallOnTheTappedSide) {
    const LeavesCase& c = GetParam();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    ASSERT_TRUE(node(c.leaves)->getBoundingBox().containsPoint(c.spot));
    EXPECT_FALSE(leaves()->isEmitting());

    tapPage(c.spot);
    EXPECT_TRUE(leaves()->isEmitting());
    EXPECT_FLOAT_EQ(leaves()->getPosition().x, window.width / 2 + c.fromCentre);
    EXPECT_FLOAT_EQ(leaves()->getPosition().y, window.height - 200);
    stepSeconds(0.5);
    ASSERT_GT(leaves()->getParticleCount(), 0);

    // Every tap starts the fall afresh.
    tapPage(c.spot);
    EXPECT_EQ(leaves()->getParticleCount(), 0);
    EXPECT_TRUE(leaves()->isEmitting());
}

INSTANTIATE_TEST_SUITE_P(Story2Sides, Story2LeavesTest, ::testing::ValuesIn(kLeaves),
                         [](const auto& info) { return info.param.fromCentre < 0 ? "Left" : "Right"; });

// The controller's layer travels the cloud's path; the fly keeps its place inside it.
TEST_F(Story2Test, TheFlyIsCarriedAlongTheCloudsPathByItsControllersLayer) {
    AnimationMaster* fly = controller("fly");
    const engine::Node* layer = fly;
    const double entered = now() - 1.2 - 1.0 / 60;
    stepTo(entered, 10.0);
    EXPECT_NEAR(layer->getPosition().x, 600, 2);
    EXPECT_NEAR(layer->getPosition().y, 342.5f, 2);
    EXPECT_NEAR(node("cloud")->getPositionX(), 681, 2);
    EXPECT_FLOAT_EQ(fly->getAnimation()->getPosition().x, 443);
    EXPECT_FLOAT_EQ(fly->getAnimation()->getPosition().y, 700);

    stepTo(entered, 20.1);
    EXPECT_LT(layer->getPosition().x, 0);
    EXPECT_NEAR(layer->getPosition().y, 685, 1);
}

TEST_F(Story2Test, TheTallLayoutSquashesThePageAndStretchesItsBackdrop) {
    EXPECT_FLOAT_EQ(page->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(node("sky")->getScaleY(), 1.25f);
    EXPECT_FLOAT_EQ(node("upper background one")->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(node("upper background")->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(node("background leaves")->getScaleY(), 1.0f);
}

// The sparkle runs from entry; the leaves wait, stopped, for a tap on the hanging leaves.
TEST_F(Story2Test, TheSkySparkleRunsAndTheFallingLeavesWait) {
    auto* sparkle = page->nodeAs<engine::ParticleSystem>("sky sparkle");
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_TRUE(sparkle->isEmitting());
    EXPECT_FLOAT_EQ(sparkle->getPositionY(), window.height);
    EXPECT_FALSE(leaves()->isEmitting());
    EXPECT_EQ(leaves()->getParticleCount(), 0);
    EXPECT_FLOAT_EQ(leaves()->getPositionY(), window.height - 20);
}
