// Who hears a touch: draw order, claiming, enabling, running scene, transitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/GLView.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/core/TransitionScene.h"
#include "support/EngineTest.h"

using namespace engine;

// Every listener writes into heard in the order of the calls, and tests compare the whole list, so
// a missing, extra or misplaced event fails them.
class TouchDispatch : public testing_support::EngineTest {
protected:
    // claim is the answer to the dispatcher when a touch begins, and decides whether its end is
    // heard too. The listener is tied to the node, whose place in the scene sets the listener's
    // turn.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true, bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The line is written before the answer is given, so a listener that declines still shows
        // it was asked.
        l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
            heard.push_back(name + " began");
            lastLocation = t->getLocation();
            return claim;
        };
        l->onTouchEnded = [this, name](Touch*, Event*) { heard.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch* t, Event*) {
            heard.push_back(name + " cancelled " + std::to_string(t->getId()));
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    std::vector<std::string> heard;
    Vec2 lastLocation;
};

// above declines, so below is asked next and alone hears the end. above joins the scene first and
// listens last, so its higher z is what puts it in front.
TEST_F(TouchDispatch, TopMostNodeIsAskedFirstAndClaimersHearTheEnd) {
    Scene* scene = Scene::create();
    Layer* below = Layer::create();
    Layer* above = Layer::create();
    scene->addChild(above, 2);
    scene->addChild(below, 1);
    listen(below, "below");
    listen(above, "above", /*claim=*/false);
    runScene(scene);
    tap({100, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"above began", "below began", "below ended"}));
}

// below would claim the touch if asked, so its absence from the list shows that it was passed
// over.
TEST_F(TouchDispatch, ASwallowingClaimHidesTheTouchFromListenersBelow) {
    Scene* scene = Scene::create();
    Layer* below = Layer::create();
    Layer* above = Layer::create();
    scene->addChild(below);
    scene->addChild(above);  // same z, added later: on top
    listen(below, "below");
    listen(above, "above", true, /*swallow=*/true);
    runScene(scene);
    tap({100, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"above began", "above ended"}));
}

// Three taps leave one pair of lines: the first meets a disabled listener, the second a disabled
// dispatcher, the third finds both enabled again.
TEST_F(TouchDispatch, DisabledListenersAndTheGlobalSwitchSilenceTouches) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    auto* l = listen(layer, "layer");
    runScene(scene);
    l->setEnabled(false);
    tap({1, 1});
    l->setEnabled(true);
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    tap({1, 1});
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    tap({1, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"layer began", "layer ended"}));
}

TEST_F(TouchDispatch, NodesOutsideTheRunningSceneHearNothing) {
    Scene* shown = Scene::create();
    Scene* other = Scene::create();
    Layer* offstage = Layer::create();
    other->addChild(offstage);
    // The extra reference keeps the layer alive while shown runs, so the silence cannot come from
    // the listener having gone with its node.
    other->retain();
    listen(offstage, "offstage");
    runScene(shown);
    tap({1, 1});
    EXPECT_TRUE(heard.empty());
    other->release();
}

TEST_F(TouchDispatch, ATransitionBlocksAllInputUntilItFinishes) {
    Scene* first = Scene::create();
    runScene(first);
    Scene* second = Scene::create();
    Layer* layer = Layer::create();
    second->addChild(layer);
    listen(layer, "second");
    auto* transition = TransitionScene::create(1.0, second);
    Director::getInstance()->replaceScene(transition);
    // One frame lets the replacement take effect before the block is checked; another follows
    // finish() before second is expected to be running.
    step();
    EXPECT_TRUE(Director::getInstance()->isInputBlocked());
    tap({1, 1});
    EXPECT_TRUE(heard.empty());
    transition->finish();
    step();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), second);
    tap({1, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"second began", "second ended"}));
}

TEST_F(TouchDispatch, WindowPixelsBecomeDesignPointsWhateverTheWindowSize) {
    setWindowSize(384, 1024);  // half as wide: x is stretched back
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    listen(layer, "layer");
    runScene(scene);
    // The view is called directly because the point is in window pixels: x 96 of 384 is a quarter
    // of the width and becomes 192, and y 768 from the top becomes 256 from the bottom.
    Director::getInstance()->getOpenGLView()->handleTouchBegan(0, Vec2(96, 1024 - 256));
    EXPECT_NEAR(lastLocation.x, 192, 1e-3);
    EXPECT_NEAR(lastLocation.y, 256, 1e-3);
}

TEST_F(TouchDispatch, KeyReleasesReachEnabledKeyboardListeners) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    auto* keys = EventListenerKeyboard::create();
    std::vector<int> released;
    keys->onKeyReleased = [&](KeyCode code, Event*) { released.push_back(static_cast<int>(code)); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
    runScene(scene);
    keyBack();
    keys->setEnabled(false);
    keyBack();
    // Two releases are sent but the second meets a disabled listener, so one code is recorded; 6
    // is the number of the key that keyBack() sends.
    EXPECT_EQ(released, (std::vector<int>{6}));
}

TEST_F(TouchDispatch, ListenersGoWithTheirNode) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    listen(layer, "layer");
    runScene(scene);
    EXPECT_EQ(Director::getInstance()->getEventDispatcher()->listenerCount(), 1u);
    // No frame runs between the removal and the count, so the listener must go as soon as the node
    // leaves its parent.
    layer->removeFromParent();
    EXPECT_EQ(Director::getInstance()->getEventDispatcher()->listenerCount(), 0u);
}

// Touches 0 and 1 both begin and are claimed. Cancelling 1 writes its id and drops it, so its
// later end adds no line, and neither does the unknown 7. Touch 0 still ends normally.
TEST_F(TouchDispatch, ACancelledTouchReachesItsClaimersAsCancelledAndIsForgotten) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    listen(layer, "layer");
    runScene(scene);
    GLView* view = Director::getInstance()->getOpenGLView();
    view->handleTouchBegan(0, Vec2(10, 10));
    view->handleTouchBegan(1, Vec2(20, 20));
    view->handleTouchCancelled(1, Vec2(21, 21));
    view->handleTouchEnded(1, Vec2(21, 21));    // already forgotten: nobody hears it
    view->handleTouchCancelled(7, Vec2(5, 5));  // never began
    view->handleTouchEnded(0, Vec2(10, 10));
    EXPECT_EQ(heard, (std::vector<std::string>{"layer began", "layer began", "layer cancelled 1", "layer ended"}));
}
