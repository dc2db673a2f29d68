// The splash: one picture for one second, then the home screen without a transition.
#include <gtest/gtest.h>

#include <vector>

#include "BookTest.h"
#include "SplashScreen.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/TransitionScene.h"

using engine::Director;

namespace {
// One scene change as the director's observer saw it: the frame index, the name of the screen
// running at that moment, and whether the new scene was a transition.
struct SceneChange {
    std::uint64_t frame;
    std::string screen;
    bool transition;
};
}  // namespace

class SplashScreenTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        // Installed before launch(), which each test calls for itself, so that the splash's own
        // arrival is recorded as the first change.
        Director::getInstance()->setSceneObserver([this](engine::Scene* scene) {
            const bool transition = dynamic_cast<engine::TransitionScene*>(scene) != nullptr;
            changes.push_back({Director::getInstance()->getFrameIndex(), runningScreenName(), transition});
        });
    }
    std::vector<SceneChange> changes;
};

TEST_F(SplashScreenTest, ReplacesItselfWithTheHomeScreenOnFrame61) {
    launch();
    // The splash arrives on frame 1 and stays for 60 frames, one second at 60 a second, so the
    // change falls on frame 1 + 60 = 61. After 60 steps it must still be there.
    step(60);
    EXPECT_EQ(runningScreenName(), "SplashScreen");

    step();

    EXPECT_EQ(runningScreenName(), "Mainscreen");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].frame, 1u);
    EXPECT_EQ(changes[0].screen, "SplashScreen");
    EXPECT_EQ(changes[1].frame, 61u);
    EXPECT_EQ(changes[1].screen, "Mainscreen");
    for (const auto& change : changes) EXPECT_FALSE(change.transition);
}

TEST_F(SplashScreenTest, HidesTheMoreButtonOnEntryAndOnLeaving) {
    launch();
    step(60);
    EXPECT_EQ(host->callsOf("hideMore").size(), 1u);
    EXPECT_TRUE(host->callsOf("sendScreen").empty());
    // The number of calls so far is also the index of the next one, so this picks out the first
    // call made on frame 61. The size check below must pass before that index is used.
    const std::size_t beforeLeaving = host->calls.size();

    step();

    // The splash's own call comes before anything the home screen does.
    ASSERT_GT(host->calls.size(), beforeLeaving);
    const RecordingHost::Call& call = host->calls[beforeLeaving];
    EXPECT_EQ(call.method, "hideMore");
    EXPECT_EQ(call.role, engine::HostClass::Activity);
    EXPECT_EQ(call.signature, "()Lorg/picturebook/app/AppActivity;");
    EXPECT_TRUE(call.args.empty());
}

TEST_F(SplashScreenTest, ShowsThePictureAtTheWindowCentre) {
    // Built directly, without launch(), so the test looks at the splash's own node tree and
    // nothing of the app's start.
    engine::Scene* scene = SplashScreen::createScene();
    runScene(scene);

    ASSERT_EQ(scene->getChildrenCount(), 1u);
    engine::Node* layer = scene->getChildren().front();
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* picture = dynamic_cast<engine::Sprite*>(layer->getChildren().front());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getFileName(), "Splash.png");
    // Half of a window 768 wide and 1024 high.
    EXPECT_EQ(picture->getPosition(), engine::Vec2(384, 512));
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 1.0f);
}

TEST_F(SplashScreenTest, TakesNoInput) {
    launch();
    // The explicit steps make only 30 + 29 = 59; the remaining frames up to 61 pass inside
    // keyBack() and tap(). The home screen arriving on time shows that input neither delays the
    // splash nor stops it.
    step(30);
    keyBack();
    tap({384, 512});
    step(29);

    EXPECT_EQ(runningScreenName(), "Mainscreen");
    // This is the line a screen with the default touch format logs when a touch ends, so its
    // absence shows that the tap was not handled.
    EXPECT_FALSE(logs->contains("Vec2(POSX*384,POSY*512)"));
}
