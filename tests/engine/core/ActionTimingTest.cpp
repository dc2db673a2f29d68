// Frame-exact timing of actions: what the pages' guards and delays rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/FadeTo.h"
#include "engine/core/Hide.h"
#include "engine/core/Layer.h"
#include "engine/core/MoveBy.h"
#include "engine/core/MoveTo.h"
#include "engine/core/Repeat.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateTo.h"
#include "engine/core/ScaleTo.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Show.h"
#include "engine/core/Spawn.h"
#include "support/EngineTest.h"

using namespace engine;

// Gives the tests a node inside the running scene, since actions do not advance outside one. The
// frame counts assume 60 frames a second, so 0.1 s is 6 frames.
class ActionTiming : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The base class sets up first; the scene and node are created and run on top of that.
        EngineTest::SetUp();
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        runScene(scene);
    }
    // Frame index (counted from this call) at which `flag` turned true.
    int framesUntil(const bool& flag, int limit = 1000) {
        // `flag` is a reference because a callback changes it during step(). The limit turns an
        // action that never fires into -1, and so a failed comparison, instead of an endless loop.
        for (int f = 1; f <= limit; ++f) {
            step();
            if (flag) return f;
        }
        return -1;
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionTiming, DelayOfOneSecondEndsOnFrameSixty) {
    bool fired = false;
    node->runAction(Sequence::create({DelayTime::create(1.0), CallFunc::create([&] { fired = true; })}));
    EXPECT_EQ(framesUntil(fired), 60);
}

TEST_F(ActionTiming, InstantStepsTakeEffectInTheFrameThatReachesThem) {
    // Hide at once, wait 0.5 s, show: the node is hidden after the first frame
    // and shown again on frame 30, not 31.
    node->runAction(Sequence::create({Hide::create(), DelayTime::create(0.5), Show::create()}));
    EXPECT_TRUE(node->isVisible());  // nothing happens before a frame runs
    step();
    EXPECT_FALSE(node->isVisible());
    // One frame plus these 28 make 29: the last frame on which the node must still be hidden.
    step(28);
    EXPECT_FALSE(node->isVisible());
    step();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTiming, LeftoverTimeFlowsIntoTheNextStepWithoutDrift) {
    // Ten 0.1 s moves of 10 units: after 1 s the node is exactly 100 units on.
    std::vector<FiniteTimeAction*> moves;
    // A move lasts 6 frames. If a step dropped the time left over at its end, or began a frame
    // late, ten in a row would not finish within the 60 frames.
    for (int i = 0; i < 10; ++i) moves.push_back(MoveBy::create(0.1, Vec2(10, 0)));
    node->runAction(Sequence::create(moves));
    stepSeconds(1.0);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RunningCountHoldsUntilTheFrameInWhichTheActionEnds) {
    node->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([] {})}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // counted from the moment it runs
    // Half a second is 30 frames, so the action is still counted after 29 and gone after the next.
    step(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ActionRunDuringAFrameStartsCountingInTheNext) {
    // A call at 0.5 s starts a 0.5 s delay: it ends at 1.0 s, frame 60.
    bool ended = false;
    node->runAction(Sequence::create(
        {DelayTime::create(0.5), CallFunc::create([&] {
             // Started during frame 30, the inner delay first advances in frame 31 and so ends in
             // frame 60. Counting the current frame as well would end it one frame early.
             node->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([&] { ended = true; })}));
         })}));
    EXPECT_EQ(framesUntil(ended), 60);
}

// `expectedCalls` is the smaller of `times` and the number of full 0.1 s rounds in `seconds`: 3
// repeats in 0.25 s give 2 calls, and the huge count in 2 s gives 20.
struct RepeatCase {
    std::uint64_t times;
    double seconds;
    int expectedCalls;
};

// ActionTiming already brings in GoogleTest's Test class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class RepeatCount : public ActionTiming, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatCount, RunsItsInnerActionTheGivenNumberOfTimes) {
    const RepeatCase c = GetParam();
    int calls = 0;
    node->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] { ++calls; })}), c.times));
    stepSeconds(c.seconds);
    EXPECT_EQ(calls, c.expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(Counts, RepeatCount,
                         ::testing::Values(RepeatCase{1, 1.0, 1}, RepeatCase{3, 1.0, 3}, RepeatCase{3, 0.25, 2},
                                           // the pulse's count: effectively endless
                                           RepeatCase{4294967295u, 2.0, 20}));

TEST_F(ActionTiming, HugeRepeatKeepsItsTiming) {
    auto* pulse =
        Repeat::create(Sequence::create({ScaleTo::create(0.5, 1.1f), ScaleTo::create(0.5, 1.0f)}), 4294967295u);
    // A pulse lasts one second, so the duration equals the count. A float could not hold it and
    // would round to 4294967296.
    EXPECT_DOUBLE_EQ(pulse->getDuration(), 4294967295.0);
    node->runAction(pulse);
    // At 100.5 s the rise of pulse 101 has just ended, so the scale is at its peak of 1.1. An
    // error in splitting the elapsed time into rounds would show here as another scale.
    stepSeconds(100.5);  // a hundred pulses and half a rise
    EXPECT_NEAR(node->getScaleX(), 1.1f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, SpawnEndsWithItsLongestPart) {
    node->runAction(Spawn::create({MoveTo::create(0.5, Vec2(50, 0)), FadeTo::create(1.0, 0)}));
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    // The move is done, but the spawn counts as one action and lasts until its fade ends.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepSeconds(0.5);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatForeverAndTagsAndStopByTag) {
    auto* spin = RepeatForever::create(Sequence::create({RotateTo::create(1, -1), RotateTo::create(1, 1)}));
    spin->setTag(5556);
    node->runAction(spin);
    stepSeconds(10);
    EXPECT_EQ(node->getActionByTag(5556), spin);
    // Stopping takes effect at once: the checks below run without another frame.
    node->stopActionByTag(5556);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getActionByTag(5556), nullptr);
}

TEST_F(ActionTiming, RotateToTakesTheShortWayRound) {
    node->setRotation(270);
    node->runAction(RotateTo::create(1.0, 0));
    stepSeconds(0.5);
    // The short way from 270 to 0 leads up through 360, so halfway is 315; the long way down would
    // be at 135.
    EXPECT_NEAR(node->getRotation(), 315.0f, 0.5f);
    stepSeconds(0.5);
    // The node may end at 360 instead of 0, which is the same angle, hence the remainder.
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.0f), 0.0f, 1e-3);
}

TEST_F(ActionTiming, ActionsWaitWhileTheNodeIsOutsideTheRunningScene) {
    Node* loose = Node::create();
    loose->runAction(MoveBy::create(1.0, Vec2(100, 0)));
    // This second must not be used up: after joining the scene the node still needs a full second
    // for its 100 units.
    stepSeconds(1.0);
    EXPECT_EQ(loose->getPositionX(), 0.0f);
    scene->addChild(loose);
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 100.0f);
}

TEST_F(ActionTiming, StoppingAllActionsFromInsideACallIsSafe) {
    int after = 0;
    node->runAction(
        Sequence::create({CallFunc::create([&] { node->stopAllActions(); }), CallFunc::create([&] { ++after; })}));
    // Would run for 300 frames, so a count of zero after two frames means that the call stopped
    // this action too, not just its own sequence.
    node->runAction(DelayTime::create(5));
    step(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RemovingTheNodeEndsItsActions) {
    bool fired = false;
    node->runAction(Sequence::create({DelayTime::create(0.2), CallFunc::create([&] { fired = true; })}));
    node->removeFromParent();
    // Runs well past the 0.2 s at which the call would have come. The test does not touch `node`
    // again after removing it.
    stepSeconds(1);
    EXPECT_FALSE(fired);
}
