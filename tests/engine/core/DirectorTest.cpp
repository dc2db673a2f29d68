// Running and replacing scenes, the replace hook, transitions.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionScene.h"
#include "support/EngineTest.h"

using namespace engine;

// Drives the shared Director through scene changes and steps frames to see when each change shows.
// replaceScene() only queues the incoming scene and the end of the frame swaps it in, so checks
// made before step() still see the old scene. The last two tests look at design-size coordinates
// and the frame clock instead.
class DirectorScenes : public testing_support::EngineTest {};

TEST_F(DirectorScenes, ReplacementTakesEffectAtTheEndOfTheFrame) {
    Scene* first = Scene::create();
    runScene(first);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), first);
    Scene* second = Scene::create();
    Director::getInstance()->replaceScene(second);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), first);
    step();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
}

TEST_F(DirectorScenes, TheReplaceHookSeesBothStepsOfATransition) {
    std::vector<std::pair<Scene*, Scene*>> calls;
    std::vector<Scene*> observed;
    // calls[0] comes from the runScene() below, which is why three pairs are expected and the
    // checks start at index 1.
    Director::getInstance()->setReplaceSceneHook([&](Scene* out, Scene* in) { calls.emplace_back(out, in); });
    Director::getInstance()->setSceneObserver([&](Scene* s) { observed.push_back(s); });
    RefPtr<Scene> keepFirst = Scene::create();  // the director lets it go once replaced
    Scene* first = keepFirst.get();
    runScene(first);
    Scene* second = Scene::create();
    auto* transition = TransitionScene::create(0.5, second);
    Director::getInstance()->replaceScene(transition);
    step();
    // Ends the transition without waiting out its 0.5 s; the step() after it gives the director
    // the frame in which second takes over.
    transition->finish();
    step();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], std::make_pair(first, static_cast<Scene*>(transition)));
    EXPECT_EQ(calls[2], std::make_pair(static_cast<Scene*>(transition), second));
    EXPECT_EQ(observed, (std::vector<Scene*>{first, transition, second}));
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
}

TEST_F(DirectorScenes, TheIncomingSceneRunsDuringTheTransition) {
    runScene(Scene::create());
    Scene* second = Scene::create();
    int ticks = 0;
    second->schedule([&](float) { ++ticks; }, "tick");
    Director::getInstance()->replaceScene(TransitionScene::create(1.0, second));
    step(10);
    EXPECT_EQ(ticks, 9);  // entered at the end of the first frame
}

TEST_F(DirectorScenes, TheWindowSizeSeenByScreensIsTheDesignSize) {
    setWindowSize(1080, 2400);
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(768, 1024));
    EXPECT_EQ(Layer::create()->getContentSize(), Size(768, 1024));
    // The middle of the top edge: x = 540 / 1080 * 768 = 384, and a y of 0 at the top of the
    // window becomes 1024 because GL's y grows upwards.
    const Vec2 gl = Director::getInstance()->convertToGL(Vec2(540, 0));
    EXPECT_NEAR(gl.x, 384, 1e-3);
    EXPECT_NEAR(gl.y, 1024, 1e-3);
}

TEST_F(DirectorScenes, EngineTimeCountsFramesInDoublePrecision) {
    runScene(Scene::create());
    step(59);
    // Sixty frames of 1/60 s make 1.0, and one of them has passed before step(59). Adding up a
    // float 1/60 would miss this tolerance.
    EXPECT_NEAR(now(), 1.0, 1e-12);
}
