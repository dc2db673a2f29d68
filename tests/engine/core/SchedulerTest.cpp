// Keyed schedules: single shots, re-arming, pausing with the node.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "support/EngineTest.h"

using namespace engine;

// Gives each test a fresh running scene, schedules callbacks under string keys, then steps frames
// of 1/60 s and counts the calls. A schedule belongs to its node and key together, so the same key
// on another node is independent. Frame numbers are measured from an index taken before
// scheduling.
class Schedules : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }
    Scene* scene = nullptr;
};

TEST_F(Schedules, SingleShotOfOneSecondFiresOnFrameSixtyOnce) {
    int fired = 0;
    std::uint64_t frame = 0;
    const std::uint64_t start = Director::getInstance()->getFrameIndex();
    scene->scheduleOnce(
        [&](float) {
            ++fired;
            frame = Director::getInstance()->getFrameIndex();
        },
        1.0f, "once");
    step(120);
    EXPECT_EQ(fired, 1);
    // 1.0 s is 60 frames; rounding in the summed frame times must not push the call to frame 61.
    EXPECT_EQ(frame - start, 60u);
}

TEST_F(Schedules, SchedulingAPendingSingleShotAgainKeepsItsDueTime) {
    std::uint64_t firedAt = 0;
    const std::uint64_t start = Director::getInstance()->getFrameIndex();
    auto record = [&](float) { firedAt = Director::getInstance()->getFrameIndex() - start; };
    scene->scheduleOnce(record, 2.0f, "enable");
    step(30);
    scene->scheduleOnce(record, 1.0f, "enable");  // ignored: the first one is still pending
    step(200);
    // 2.0 s * 60 = 120. Had the second call replaced the first, it would have fired at 30 + 60 =
    // 90.
    EXPECT_EQ(firedAt, 120u);
}

TEST_F(Schedules, AFiredSingleShotCanBeScheduledAgainFromItsOwnCall) {
    int fired = 0;
    // A named std::function lets the lambda schedule itself again; it is captured by reference, so
    // it must outlive the stepping. Calls fall due near 0.5, 1.0 and 1.5 s, and the 2 s stepped
    // leave room to notice a fourth.
    std::function<void(float)> again = [&](float) {
        if (++fired < 3) scene->scheduleOnce(again, 0.5f, "again");
    };
    scene->scheduleOnce(again, 0.5f, "again");
    stepSeconds(2);
    EXPECT_EQ(fired, 3);
}

TEST_F(Schedules, PerFrameCallbacksRunEveryFrameUntilUnscheduled) {
    int frames = 0;
    scene->schedule(
        [&](float dt) {
            EXPECT_NEAR(dt, 1.0 / 60, 1e-6);
            ++frames;
        },
        "tick");
    step(10);
    scene->unschedule("tick");
    step(10);
    EXPECT_EQ(frames, 10);
}

TEST_F(Schedules, UnscheduleAllStopsEveryKeyOfTheNodeOnly) {
    int mine = 0, other = 0;
    Node* child = Node::create();
    scene->addChild(child);
    scene->schedule([&](float) { ++mine; }, "a");
    scene->scheduleOnce([&](float) { ++mine; }, 0.1f, "b");
    child->schedule([&](float) { ++other; }, "a");
    scene->unscheduleAllCallbacks();
    // Twenty frames go well past the 0.1 s of "b", so a single shot that survived would show in
    // `mine`.
    step(20);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(other, 20);
}

TEST_F(Schedules, NothingRunsWhileTheNodeIsOutsideTheRunningScene) {
    RefPtr<Node> loose = Node::create();  // nothing else holds it while it is outside the tree
    int calls = 0;
    loose->scheduleOnce([&](float) { ++calls; }, 0.5f, "later");
    // Four times the delay passes without a call, yet the schedule is not lost: it fires within
    // 0.5 s of the node joining the scene.
    stepSeconds(2);
    EXPECT_EQ(calls, 0);
    scene->addChild(loose.get());
    stepSeconds(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(Schedules, APausedDirectorRunsNoScheduleButKeepsTime) {
    int calls = 0;
    scene->schedule([&](float) { ++calls; }, "tick");
    Director::getInstance()->pause();
    step(5);
    Director::getInstance()->resume();
    step(5);
    // Only the five frames after resume() count; the paused ones are not made up for.
    EXPECT_EQ(calls, 5);
}
