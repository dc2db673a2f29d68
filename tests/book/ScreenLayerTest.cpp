// The screen pattern every screen is built on.
#include <gtest/gtest.h>

#include "BookTest.h"
#include "ScreenLayer.h"
#include "engine/core/Scene.h"

namespace {
// Raised by ProbeScreen's constructor and lowered by its destructor, so a screen that is never
// destroyed shows up as a count above 0.
int screensAlive = 0;

// A screen as the pattern asks for one; `failInit` stands for a base layer that fails.
class ProbeScreen : public ScreenLayer {
public:
    static bool failInit;
    // The constructor hands this to ScreenLayer, so a test that wants other traits changes them
    // before it creates the screen.
    static Traits traits;

    static ProbeScreen* create() { return createScreen<ProbeScreen>(); }
    static engine::Scene* createScene() { return createSceneWith<ProbeScreen>(); }

    ProbeScreen() : ScreenLayer(traits) { ++screensAlive; }
    ~ProbeScreen() override { --screensAlive; }

    bool init() override {
        if (failInit || !ScreenLayer::init()) return false;
        wireListeners();
        return true;
    }
    void onKeyReleased(engine::KeyCode key, engine::Event*) override {
        if (key == engine::KeyCode::KEY_BACK) ++backKeys;
    }
    void onTouchesEnded(engine::Touch* touch, engine::Event*) override { endedAt.push_back(touchPointOf(touch)); }

    int backKeys = 0;
    std::vector<engine::Vec2> endedAt;
};
bool ProbeScreen::failInit = false;
ScreenLayer::Traits ProbeScreen::traits{"ProbeScreen", "Other button.mp3", ScreenLayer::kTouchEndLine};

class ScreenLayerTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        // Both statics outlive a single test, so a forced failure or another touch format left by
        // an earlier test is undone here.
        ProbeScreen::failInit = false;
        ProbeScreen::traits = {"ProbeScreen", "Other button.mp3", ScreenLayer::kTouchEndLine};
    }
    // Runs a fresh scene and returns its first child. The cast is unchecked and front() needs a
    // child, so `failInit` must be false here.
    ProbeScreen* enter() {
        engine::Scene* scene = ProbeScreen::createScene();
        runScene(scene);
        return static_cast<ProbeScreen*>(scene->getChildren().front());
    }
};
}  // namespace

TEST_F(ScreenLayerTest, FailedInitGivesNullAndAnEmptyScene) {
    ProbeScreen::failInit = true;

    EXPECT_EQ(ProbeScreen::create(), nullptr);
    engine::Scene* scene = ProbeScreen::createScene();

    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Both create() and createScene() built a screen whose init failed; 0 means that each of them
    // was destroyed again.
    EXPECT_EQ(screensAlive, 0);
}

TEST_F(ScreenLayerTest, SceneHoldsTheScreenNamedAfterItsClass) {
    engine::Scene* scene = ProbeScreen::createScene();

    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren().front()->getName(), "ProbeScreen");
    EXPECT_EQ(scene->getChildren().front()->getLocalZOrder(), 0);
}

TEST_F(ScreenLayerTest, BackKeyIsIgnoredInTheFirstSecond) {
    ProbeScreen* screen = enter();

    keyBack();
    // At 60 frames a second, 58 steps are about 0.97 s, still inside the first second. The two
    // steps further down make it 60, and the same key then counts.
    step(58);
    keyBack();
    EXPECT_EQ(screen->backKeys, 0);

    step(2);
    keyBack();
    EXPECT_EQ(screen->backKeys, 1);
}

TEST_F(ScreenLayerTest, TogglesBlockAndRestoreInput) {
    ProbeScreen* screen = enter();
    // Gets past the opening second in which the back key is ignored anyway, so the zero below is
    // due to DisableKeyBack().
    stepSeconds(1);

    screen->DisableTouch();
    screen->DisableKeyBack();
    tap({100, 100});
    keyBack();
    EXPECT_TRUE(screen->endedAt.empty());
    EXPECT_EQ(screen->backKeys, 0);

    // Counted from here, touch is due at 2.0 s and the back key at 0.5 s. The later request at 1.0
    // s would bring touch forward to 1.1 s if it replaced the pending one. At 1.5 s the key works
    // but the tap is still refused; at 2.0 s the tap arrives.
    screen->scheduleEnableTouch(2.0f);
    screen->scheduleEnabledKeyBack(0.5f);
    stepSeconds(1);
    screen->scheduleEnableTouch(0.1f);  // a pending one keeps its due time
    stepSeconds(0.5);
    tap({100, 100});
    keyBack();
    EXPECT_TRUE(screen->endedAt.empty());
    EXPECT_EQ(screen->backKeys, 1);
    stepSeconds(0.5);
    tap({100, 100});
    EXPECT_EQ(screen->endedAt.size(), 1u);
}

TEST_F(ScreenLayerTest, TapSoundPlaysTheClickOnce) {
    ProbeScreen* screen = enter();
    // Drops whatever entering the screen recorded, so that indexes 0 and 1 below belong to the two
    // calls under test.
    audio->clearCalls();

    screen->Tap_Sound();
    screen->Entry_Sound();

    ASSERT_EQ(audio->calls().size(), 2u);
    const auto& click = audio->calls()[0];
    EXPECT_EQ(click.op, "playEffect");
    EXPECT_EQ(click.file, "Other button.mp3");
    EXPECT_FALSE(click.loop);
    EXPECT_FLOAT_EQ(click.pitch, 1.0f);
    EXPECT_FLOAT_EQ(click.pan, 0.0f);
    EXPECT_FLOAT_EQ(click.gain, 1.0f);
    EXPECT_EQ(audio->calls()[1].file, "");
}

namespace {
struct TouchLineCase {
    const char* name;
    const char* format;
    engine::Vec2 tap;
    const char* line;
};
// Each row pairs a format with the exact log text expected for its tap. The language format prints
// two decimals, so 10 becomes 10.00, while the other two print 10 as a whole number would be.
const TouchLineCase kTouchLines[] = {
    {"Screens", ScreenLayer::kTouchEndLine, {120, 300}, "Vec2(POSX*120,POSY*300)"},
    {"TextView", ScreenLayer::kTextViewTouchEndLine, {384, 44}, "SelectedStory:: Vec2(POSX*384,POSY*44)"},
    {"LanguageSelection", ScreenLayer::kLanguageTouchEndLine, {10, 1000}, "POSX*10.00,POSY*1000.00"},
};
class TouchLineTest : public ScreenLayerTest, public ::testing::WithParamInterface<TouchLineCase> {};
}  // namespace

TEST_P(TouchLineTest, TouchEndWritesTheScreensLine) {
    const TouchLineCase& c = GetParam();
    // Has to come before enter(), which constructs the screen from these traits.
    ProbeScreen::traits.touchEndFormat = c.format;
    ProbeScreen* screen = enter();
    // The window changes size but the expected numbers do not: a tap at 120, 300 must be logged
    // and delivered as 120, 300, not as a scaled point.
    setWindowSize(384, 512);  // the view conversion runs as on a device

    tap(c.tap);

    EXPECT_EQ(logs->count(c.line), 1u);
    ASSERT_EQ(screen->endedAt.size(), 1u);
    EXPECT_EQ(screen->endedAt[0], c.tap);
}

INSTANTIATE_TEST_SUITE_P(Formats, TouchLineTest, ::testing::ValuesIn(kTouchLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenLayerTest, TouchPointIsInTheScreensOwnSpace) {
    ProbeScreen* screen = enter();
    // Moving the screen by 100, 50 shifts its own origin, so the tap at 300, 250 becomes 300 - 100
    // = 200 and 250 - 50 = 200. The handler and the log line must both use that converted point.
    screen->setPosition(100, 50);

    tap({300, 250});

    ASSERT_EQ(screen->endedAt.size(), 1u);
    EXPECT_EQ(screen->endedAt[0], engine::Vec2(200, 200));
    EXPECT_TRUE(logs->contains("Vec2(POSX*200,POSY*200)"));
}
