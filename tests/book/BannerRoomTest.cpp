// The banner room: the host's ScaleMyView squashes the running scene and every later one.
#include <gtest/gtest.h>

#include "AppGlobals.h"
#include "BookModule.h"
#include "BookTest.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionScene.h"

using engine::Director;
using engine::Scene;

// Every test starts with the app launched and one step taken, so runningScene() has a scene to
// hand out. The write log is emptied last, so whatever the launch stored does not count as a write
// caused by a room.
class BannerRoomTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        launch();
        step();
        storeWrites.writes.clear();
    }
};

TEST_F(BannerRoomTest, SquashesTheRunningSceneFromTheTopOverHalfASecond) {
    Scene* scene = runningScene();

    book::ScaleMyView("91");

    // The number sent is raised by one before it is used: "91" gives 92, and 92 / 100 is the 0.92
    // that is logged, stored and used as the vertical scale.
    EXPECT_FLOAT_EQ(ScalePixels, 92.0f);
    EXPECT_EQ(scene->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_TRUE(logs->contains("Scale : 0.920000"));
    EXPECT_TRUE(logs->contains("91 View Scale"));
    EXPECT_FLOAT_EQ(store().getFloatForKey("Scale_Ratio"), 0.92f);
    // Thirty steps make up the half second. Halfway the scale must lie strictly between 0.92 and
    // 1, which tells a gradual squash from a jump.
    step(15);
    EXPECT_GT(scene->getScaleY(), 0.92f);
    EXPECT_LT(scene->getScaleY(), 1.0f);
    step(15);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.92f);
    EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);
}

TEST_F(BannerRoomTest, SameRoomTwiceOnlyLogsTheSecondTime) {
    book::ScaleMyView("91");
    stepSeconds(0.5);
    // Counted after the first squash has ended, so any further write must come from the second
    // call.
    const std::size_t ratioWrites = storeWrites.to("Scale_Ratio").size();

    book::ScaleMyView("91");

    EXPECT_EQ(logs->count("Scale : 0.920000"), 2u);
    EXPECT_EQ(logs->count("91 View Scale"), 2u);
    EXPECT_EQ(storeWrites.to("Scale_Ratio").size(), ratioWrites);
    // No step is taken after the second call, so a squash started again would still show up here
    // as a running action.
    EXPECT_EQ(runningScene()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 0.92f);
}

TEST_F(BannerRoomTest, ReplacementRestoresTheOldSceneAndSquashesTheNewOne) {
    book::ScaleMyView("91");
    stepSeconds(0.5);
    book::ScaleMyView("91");
    Scene* old = runningScene();
    // The test reads the old scene after the director has let go of it, so it holds a reference of
    // its own until the release at the end.
    old->retain();
    Scene* next = Scene::create();

    Director::getInstance()->replaceScene(next);

    // Both scales are checked before step(): the swap of scales happens within replaceScene(),
    // while the new scene becomes the running one with the next step.
    EXPECT_FLOAT_EQ(old->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(next->getScaleY(), 0.92f);
    step();
    EXPECT_EQ(runningScene(), next);
    // The new scene keeps its own anchor point.
    EXPECT_EQ(next->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
    old->release();
}

TEST_F(BannerRoomTest, ReplacementMidSquashStopsTheOldScenesSquash) {
    Scene* old = runningScene();
    old->retain();
    book::ScaleMyView("80");
    // Ten of the thirty steps leave the squash unfinished, so its action is still there to be
    // stopped. Left running, it would go on shrinking a scene just restored to 1.
    step(10);

    Director::getInstance()->replaceScene(Scene::create());

    EXPECT_EQ(old->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(old->getScaleY(), 1.0f);
    step();
    // The new scene gets the full target, (80 + 1) / 100 = 0.81, and not the height the old scene
    // had reached.
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 0.81f);
    old->release();
}

TEST_F(BannerRoomTest, BothStepsOfATransitionGetTheRoom) {
    book::ScaleMyView("91");
    stepSeconds(0.5);
    Scene* incoming = Scene::create();
    auto* transition = engine::TransitionScene::create(1.0, incoming);
    transition->retain();

    Director::getInstance()->replaceScene(transition);
    step();
    EXPECT_FLOAT_EQ(transition->getScaleY(), 0.92f);

    // Ends the one-second transition by hand. The transition must be back at 1 at once, and the
    // incoming scene takes over the room on the next step, so the two scales never multiply.
    transition->finish();
    EXPECT_FLOAT_EQ(transition->getScaleY(), 1.0f);
    step();
    EXPECT_EQ(runningScene(), incoming);
    EXPECT_FLOAT_EQ(incoming->getScaleY(), 0.92f);
    transition->release();
}

TEST_F(BannerRoomTest, RoomSentBeforeAnySceneRunsHoldsForTheFirstScene) {
    // The reset drops the scene that SetUp() started, and no step follows the new launch, so the
    // room arrives while nothing runs.
    Director::getInstance()->reset();
    launch();

    book::ScaleMyView("91");
    Director::getInstance()->replaceScene(Scene::create());
    step();

    EXPECT_FLOAT_EQ(store().getFloatForKey("Scale_Ratio"), 0.92f);
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 0.92f);
}

TEST_F(BannerRoomTest, BannerAtTheTopKeepsTheBottomEdge) {
    // Set before the call, because the anchor is chosen when the room arrives: y is 0 here,
    // against 1 in the first test, which leaves this key alone.
    store().setBoolForKey("Ad_Gravity_Bottom", false);

    book::ScaleMyView("91");
    stepSeconds(0.5);

    EXPECT_EQ(runningScene()->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 0.92f);
}

namespace {
struct RoomText {
    const char* text;
    bool accepted;
    float scalePixels;
};
// Blanks, tabs and newlines around the digits are accepted, but not between them. Signs,
// fractions, hex and a number too big for a 32-bit int are refused, and ScalePixels then keeps the
// 100 from resetGlobals(). "0" is valid and gives 0 + 1 = 1.
const RoomText kRoomTexts[] = {
    {"91", true, 92.0f},     {" 91\t", true, 92.0f},         {"\n80 ", true, 81.0f}, {"0", true, 1.0f},
    {"", false, 100.0f},     {"   ", false, 100.0f},         {"abc", false, 100.0f}, {"91abc", false, 100.0f},
    {"9 1", false, 100.0f},  {"9.5", false, 100.0f},         {"-5", false, 100.0f},  {"+91", false, 100.0f},
    {"0x10", false, 100.0f}, {"99999999999", false, 100.0f},
};
class RoomTextTest : public BannerRoomTest, public ::testing::WithParamInterface<RoomText> {};
}  // namespace

TEST_P(RoomTextTest, OnlyADecimalNumberChangesTheRoom) {
    const RoomText& c = GetParam();

    book::ScaleMyView(c.text);
    stepSeconds(0.5);

    EXPECT_FLOAT_EQ(ScalePixels, c.scalePixels);
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), c.scalePixels / 100);
    // A refused text must leave the store untouched, and an accepted one must write the ratio. The
    // log check below works both ways too, and expects the text quoted as sent, blanks included.
    EXPECT_EQ(storeWrites.to("Scale_Ratio").empty(), !c.accepted);
    EXPECT_EQ(logs->contains("ScaleMyView refused \"" + std::string(c.text) + "\": not a decimal number of 0 or more"),
              !c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Texts, RoomTextTest, ::testing::ValuesIn(kRoomTexts));
