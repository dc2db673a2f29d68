// The page turn: the iris closes on the old page, the pages swap at half time while the
// screen is black, the iris opens on the new page; no input gets through meanwhile.
#include <cmath>

#include "ToolkitTest.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/TransitionRoundFade.h"

using namespace engine;

namespace {

// Measured in pixels of the mask picture, not in window units. At scale 17 the hole reaches 40 *
// 17 = 680 units, more than the 640 from the window's centre to a corner; at scale 1 it shrinks to
// 40 units.
constexpr float kHoleRadius = 40;

struct FadeCase {
    double duration;
};

// Both pages carry a layer that counts the touches it gets, so a test can tell which page a tap
// reached. ToolkitTest::SetUp has to run first, because it makes `layer` and the running scene
// that the transition replaces.
class RoundFade : public ToolkitTest, public ::testing::WithParamInterface<FadeCase> {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        countTouches(layer, outgoingTouches);
        nextScene = Scene::create();
        Layer* nextLayer = Layer::create();
        nextScene->addChild(nextLayer);
        countTouches(nextLayer, incomingTouches);
    }

    // The listener holds a reference to the counter, so the counter must live as long as the
    // listener can fire; the callers pass fixture members, not locals. Returning true claims the
    // touch.
    static void countTouches(Node* node, int& counter) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&counter](Touch*, Event*) {
            ++counter;
            return true;
        };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }

    // Starts the transition and steps the frame in which it becomes the running scene.
    TransitionRoundFade* start(double duration) {
        transition = TransitionRoundFade::create(float(duration), nextScene.get());
        Director::getInstance()->replaceScene(transition.get());
        // This frame does not count towards the duration: the tests number their frames from here.
        step();
        return transition.get();
    }

    Node* mask() const { return transition->getChildByTag(TransitionRoundFade::kMaskTag); }

    // How far a window point lies from the hole's centre, measured in the mask picture.
    float fromHole(Vec2 windowPoint) const {
        const Size picture = mask()->getContentSize();
        return (mask()->convertToNodeSpace(windowPoint) - Vec2(picture.width / 2, picture.height / 2)).length();
    }

    bool maskCoversWindow() const {
        const Rect box = mask()->getBoundingBox();
        return box.containsPoint(Vec2(0, 0)) && box.containsPoint(Vec2(768, 1024));
    }

    RefPtr<Scene> nextScene;
    // Held by the fixture so that `mask()` can still ask the transition for its child after the
    // director has moved on to the new scene.
    RefPtr<TransitionRoundFade> transition;
    int outgoingTouches = 0;
    int incomingTouches = 0;
};

TEST_P(RoundFade, SwapsAtHalfTimeAndFinishesOnTheNewScene) {
    const double duration = GetParam().duration;
    // Half the duration at 60 frames a second: 30 frames for 1.0 and 15 for 0.5. Stepping one
    // frame fewer and then a single one pins the swap, and later the end, to an exact frame.
    const int halfFrames = int(std::lround(duration * 30));
    start(duration);
    ASSERT_EQ(Director::getInstance()->getRunningScene(), transition.get());
    EXPECT_EQ(transition->getTransitionName(), "TransitionRoundFade");
    ASSERT_NE(mask(), nullptr);
    EXPECT_EQ(mask()->getLocalZOrder(), TransitionRoundFade::kMaskZOrder);
    EXPECT_EQ(mask()->getPosition(), Vec2(384, 512));
    EXPECT_FLOAT_EQ(mask()->getScaleX(), 17);
    EXPECT_FLOAT_EQ(mask()->getScaleY(), 17);
    EXPECT_FALSE(nextScene->isVisible());

    step(halfFrames - 1);
    EXPECT_TRUE(scene->isVisible());
    EXPECT_FALSE(nextScene->isVisible());
    step();
    EXPECT_FALSE(scene->isVisible());
    EXPECT_TRUE(nextScene->isVisible());
    EXPECT_FLOAT_EQ(mask()->getScaleX(), 1);

    step(halfFrames - 1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), transition.get());
    step();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nextScene.get());
    EXPECT_EQ(mask(), nullptr);
}

TEST_P(RoundFade, BlocksInputUntilItEnds) {
    const double duration = GetParam().duration;
    start(duration);
    const int frames = int(std::lround(duration * 60));
    // Counts two frames for each tap and stops short of the end: 29 taps for 60 frames, 14 for 30.
    // The wait after the loop then carries the clock past the end, whatever is left.
    for (int frame = 1; frame < frames - 2; frame += 2) tap(Vec2(384, 512));
    EXPECT_EQ(outgoingTouches, 0);
    EXPECT_EQ(incomingTouches, 0);
    stepSeconds(duration);
    tap(Vec2(384, 512));
    EXPECT_EQ(incomingTouches, 1);
    EXPECT_EQ(outgoingTouches, 0);
}

TEST_P(RoundFade, IsAnIrisOpenAtTheEndsAndClosedInTheMiddle) {
    const double duration = GetParam().duration;
    start(duration);
    // A corner is 640 units from the centre, which at scale 17 is about 37.6 picture pixels and so
    // just inside the hole.
    for (Vec2 corner : {Vec2(0, 0), Vec2(768, 0), Vec2(0, 1024), Vec2(768, 1024)})
        EXPECT_LT(fromHole(corner), kHoleRadius);  // the hole holds the whole window
    step(int(std::lround(duration * 30)));
    EXPECT_TRUE(maskCoversWindow());                        // black all over ...
    EXPECT_LT(fromHole(Vec2(384 + 39, 512)), kHoleRadius);  // ... but for the small circle
    EXPECT_GT(fromHole(Vec2(384, 512 + 41)), kHoleRadius);
}

// Any duration other than 1.0 is named "story_start", so a third case needs a name of its own:
// gtest wants the names in a suite to be unique.
INSTANTIATE_TEST_SUITE_P(Durations, RoundFade, ::testing::Values(FadeCase{1.0}, FadeCase{0.5}),
                         [](const auto& info) { return info.param.duration == 1.0 ? "page_turn" : "story_start"; });

}  // namespace
