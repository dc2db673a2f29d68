// Page 3: the sky's delay shared by the squirrel and the flower, the leaves that fall where
// the last leaf tap put them, the spider behind its marker, the turtle, taps answered by
// several groups at once, the squirrel's fixed line after the voices close, the butterfly's
// loop and the tall layout.
#include <gtest/gtest.h>

#include <vector>

#include "AnimationMaster.h"
#include "AppGlobals.h"
#include "PageTest.h"
#include "Story3.h"
#include "engine/core/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationClip.h"
#include "engine/skeleton/TrackEntry.h"

using engine::Vec2;

namespace {

constexpr const char* kSquirrelLine = "Story3_1_Tap_1.mp3";
constexpr const char* kFlowerSound = "Flower_Tap.mp3";
constexpr const char* kSpiderSound = "Spider Tap.mp3";
constexpr const char* kTurtleSound = "turttle_Tap.mp3";
// The centre of the squirrel's rectangle (318, 353, 204, 120); it lies on the big tree too.
const Vec2 kSquirrelSpot(420, 413);
// On the big tree only.
const Vec2 kTreeSpot(420, 700);

class Story3Test : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        enterPage<Story3>();
        stepSeconds(1.2);
    }
    engine::SkeletonAnimation* turtle() const { return page->nodeAs<engine::SkeletonAnimation>("turtle"); }
    // Touches `point` of the page and says whether `sound` was played there and then.
    bool answersWith(Vec2 point, const std::string& sound) {
        const std::size_t before = played(sound);
        tapPage(point);
        return played(sound) == before + 1;
    }
    Vec2 centreInPage(const engine::Node* target) const {
        const engine::Rect box = target->getBoundingBox();
        return {box.getMidX(), box.getMidY()};
    }
};

enum class Target { Squirrel, Flower };

struct SkyGuardCase {
    const char* name;
    Target first;
    Target second;
    double blockedFor;
};

// Each tap replaces the sky's delay with its own, so the later tap sets the time.
const SkyGuardCase kSkyGuards[] = {
    {"SquirrelBlocksTheFlower", Target::Squirrel, Target::Flower, 2.3},
    {"FlowerBlocksTheSquirrel", Target::Flower, Target::Squirrel, 2.5},
};

class SkyGuardTest : public Story3Test, public ::testing::WithParamInterface<SkyGuardCase> {
protected:
    Vec2 spot(Target target) const {
        return target == Target::Squirrel ? kSquirrelSpot : centreInPage(node("flower 2"));
    }
    static const char* sound(Target target) { return target == Target::Squirrel ? kSquirrelLine : kFlowerSound; }
};

struct LeafCase {
    const char* name;
    Vec2 spot;  // on the leaves, off the big tree
    float fallX;
};

const LeafCase kLeafTaps[] = {
    {"HangingLeaves", {100, 900}, 200},
    {"BackgroundLeaves", {745, 450}, 512},
};

class LeafTest : public Story3Test, public ::testing::WithParamInterface<LeafCase> {};

}  // namespace

TEST_P(SkyGuardTest, OneTapOnTheSkysDelayBlocksTheOtherTarget) {
    const SkyGuardCase& c = GetParam();
    const double tapped = now();
    ASSERT_TRUE(answersWith(spot(c.first), sound(c.first)));
    EXPECT_EQ(node("sky")->getNumberOfRunningActions(), 1u);

    stepTo(tapped, c.blockedFor - 0.1);
    EXPECT_FALSE(answersWith(spot(c.second), sound(c.second)));
    stepTo(tapped, c.blockedFor + 0.05);
    EXPECT_TRUE(answersWith(spot(c.second), sound(c.second)));
}

INSTANTIATE_TEST_SUITE_P(SharedGuard, SkyGuardTest, ::testing::ValuesIn(kSkyGuards),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LeafTest, ALeafTapMovesTheFallAndTheBigTreeRestartsItThere) {
    const LeafCase& c = GetParam();
    const float fallY = engine::Director::getInstance()->getWinSize().height - 300;
    EXPECT_EQ(leaves()->getPosition(), Vec2(384, fallY));
    EXPECT_FALSE(leaves()->isEmitting());
    ASSERT_FALSE(node("big tree")->getBoundingBox().containsPoint(c.spot));

    tapPage(c.spot);
    EXPECT_EQ(leaves()->getPosition(), Vec2(c.fallX, fallY));
    EXPECT_TRUE(leaves()->isEmitting());
    stepSeconds(0.5);
    ASSERT_GT(leaves()->getParticleCount(), 0);

    tapPage(kTreeSpot);
    EXPECT_EQ(leaves()->getPosition(), Vec2(c.fallX, fallY));
    EXPECT_EQ(leaves()->getParticleCount(), 0);
    EXPECT_TRUE(leaves()->isEmitting());
}

INSTANTIATE_TEST_SUITE_P(Leaves, LeafTest, ::testing::ValuesIn(kLeafTaps),
                         [](const auto& info) { return std::string(info.param.name); });

// The squirrel comes first in its chain: answered, the tree below it stays still; refused,
// the touch goes on to the tree.
TEST_F(Story3Test, ARefusedSquirrelTapFallsThroughToTheBigTree) {
    ASSERT_TRUE(answersWith(kSquirrelSpot, kSquirrelLine));
    EXPECT_FALSE(leaves()->isEmitting());
    step(2);
    EXPECT_EQ(currentName(page->nodeAs<AnimationMaster>("baby squirrel")->getAnimation()).rfind("Tap_", 0), 0u);

    stepSeconds(1);
    EXPECT_FALSE(answersWith(kSquirrelSpot, kSquirrelLine));
    EXPECT_TRUE(leaves()->isEmitting());
}

// The marker lies on the hanging leaves: one touch drops the spider and moves the leaves.
TEST_F(Story3Test, TheSpiderDropsForThreeSecondsAndItsMarkerIsBackAfterThreePointTwo) {
    engine::Node* marker = node("marker");
    engine::Node* spider = node("spider");
    ASSERT_FALSE(spider->isVisible());
    const double tapped = now();
    ASSERT_TRUE(answersWith(centreInPage(marker), kSpiderSound));
    EXPECT_EQ(leaves()->getPosition().x, 200);
    step();
    EXPECT_TRUE(spider->isVisible());
    EXPECT_FALSE(marker->isVisible());

    stepTo(tapped, 3.1);
    EXPECT_FALSE(spider->isVisible());
    EXPECT_FALSE(answersWith(centreInPage(marker), kSpiderSound));
    stepTo(tapped, 3.25);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_TRUE(answersWith(centreInPage(marker), kSpiderSound));
}

TEST_F(Story3Test, TheTurtlePlaysItsTapThenRestsAndIsBlockedForTwoSeconds) {
    const double tapped = now();
    ASSERT_TRUE(answersWith(centreInPage(turtle()), kTurtleSound));
    step();
    EXPECT_EQ(currentName(turtle()), "Tap");

    stepTo(tapped, 1.8);
    EXPECT_EQ(currentName(turtle()), "Idle_EB");
    EXPECT_TRUE(turtle()->getCurrent(1)->getLoop());
    stepTo(tapped, 1.95);
    EXPECT_FALSE(answersWith(centreInPage(turtle()), kTurtleSound));
    stepTo(tapped, 2.05);
    EXPECT_TRUE(answersWith(centreInPage(turtle()), kTurtleSound));
}

// The groups stand apart: a turtle on the squirrel's rectangle answers with it.
TEST_F(Story3Test, ATouchOnTheSquirrelAndTheTurtleAnswersBoth) {
    turtle()->setPosition(turtle()->getPosition() + kSquirrelSpot - centreInPage(turtle()));
    ASSERT_TRUE(turtle()->getBoundingBox().containsPoint(kSquirrelSpot));

    tapPage(kSquirrelSpot);
    EXPECT_EQ(played(kSquirrelLine), 1u);
    EXPECT_EQ(played(kTurtleSound), 1u);
}

// The voices close for good at 7 s; the squirrel's own line does not depend on them.
TEST_F(Story3Test, TheSquirrelsLinePlaysAfterTheVoicesHaveClosed) {
    stepSeconds(5.7);  // 6.9 s after entry
    EXPECT_TRUE(isEnabledAnimationSound);
    stepSeconds(0.2);
    ASSERT_FALSE(isEnabledAnimationSound);
    stepSeconds(3);

    EXPECT_TRUE(answersWith(kSquirrelSpot, kSquirrelLine));
    EXPECT_FALSE(isEnabledAnimationSound);
    stepSeconds(3);
    EXPECT_TRUE(answersWith(kSquirrelSpot, kSquirrelLine));
}

// Four legs of 2.5, 2.5, 2 and 1.8 s over points drawn once: the same loop every 8.8 s.
TEST_F(Story3Test, TheButterflyFliesTheSameFourPointLoopAllVisitLong) {
    engine::Node* butterfly = node("butterfly");
    stepSeconds(8.8);  // past the first leg, which starts from the butterfly's own place
    std::vector<Vec2> firstLoop;
    for (int i = 0; i < 8; ++i) {
        firstLoop.push_back(butterfly->getPosition());
        stepSeconds(1.1);
    }
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = 0; i < firstLoop.size(); ++i) {
            const Vec2 at = butterfly->getPosition();
            EXPECT_NEAR(at.x, firstLoop[i].x, 0.5f) << "lap " << lap << " sample " << i;
            EXPECT_NEAR(at.y, firstLoop[i].y, 0.5f) << "lap " << lap << " sample " << i;
            EXPECT_TRUE(at.x >= 0 && at.x <= 768 && at.y >= 0 && at.y <= 1024);
            stepSeconds(1.1);
        }
    }
    EXPECT_NE(firstLoop[0], firstLoop[4]);
}

TEST_F(Story3Test, TheTallLayoutSquashesThePageAndStretchesItsBackdrop) {
    EXPECT_FLOAT_EQ(page->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(node("sky")->getScaleY(), 1.25f);
    EXPECT_FLOAT_EQ(node("upper background one")->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(node("upper background")->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(node("background leaves")->getScaleY(), 1.0f);
}
