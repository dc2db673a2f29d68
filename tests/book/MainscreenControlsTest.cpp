// What the reader can do on the home screen: the switches, the shared lock, the characters and
// props, the language button, the play button and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationMaster.h"
#include "AppGlobals.h"
#include "HomeTest.h"
#include "Levelscreen.h"
#include "Mainscreen.h"
#include "ParticleSetup.h"
#include "Toolkit.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/TransitionRoundFade.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::Vec2;

namespace {
// After the entry lock, with every button in its place.
constexpr double kSettled = 5.0;

// Base of the tests below. Each test calls settle() before it looks anything up, because that is
// what enters the home screen.
class MainscreenControlsTest : public HomeTest {
protected:
    // Five seconds is past the 4.5 s entry lock and still before the 7 s at which the squirrels'
    // voices close, so a test starts with taps accepted and that close still pending.
    void settle() {
        enterHome();
        stepToSecondsAfterEntry(kSettled);
    }
    // Any running action on the character's skeleton node counts as an answer. The check therefore
    // works only for a character that has none running once the screen has settled, which the
    // EXPECT_FALSE uses confirm for the squirrel that was not tapped.
    bool skeletonBusy(AnimationMaster* character) const {
        return character->getAnimation()->getNumberOfRunningActions() > 0;
    }
};

TEST_F(MainscreenControlsTest, TouchEndLineGivesThePointInThePictureLayer) {
    settle();

    // The point is given in the picture layer and the logged line must show the same numbers, so
    // the way to window space and back has to cancel out, the page's squash included.
    tapPicture({300, 700});

    EXPECT_TRUE(logs->contains("Vec2(POSX*300,POSY*700)"));
}

// One switch with its two pictures. The pointer leads to the live global, so copying the row in
// the test still reads the current value; volumeOp is the name of the recorded audio call that
// carries the switch's volume.
struct SwitchCase {
    const char* what;
    const char* onPicture;
    const char* offPicture;
    int* global;
    const char* volumeOp;
};

class MainscreenSwitchTaps : public MainscreenControlsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MainscreenSwitchTaps, TwoTapsWithinOnePointOneSecondsToggleOnce) {
    const SwitchCase c = GetParam();
    settle();
    // Kept as a pointer because homeSprite finds a sprite by its picture, and the first tap
    // changes that picture.
    engine::Sprite* toggle = homeSprite(c.onPicture);
    ASSERT_NE(toggle, nullptr);

    tapNode(toggle);
    EXPECT_EQ(*c.global, 0);
    EXPECT_EQ(toggle->getFileName(), c.offPicture);
    EXPECT_FLOAT_EQ(lastVolume(c.volumeOp), 0.0f);
    EXPECT_EQ(effectsPlayed("Other button.mp3"), 1);

    // The taps fall at 0, 1.0 and 1.2 s. The second is inside the 1.1 s window and is dropped, the
    // third is outside it. The dropped tap must not restart the window, or the third, only 0.2 s
    // later, would be dropped too.
    stepSeconds(1.0);
    tapNode(toggle);
    EXPECT_EQ(*c.global, 0) << "the second tap within 1.1 s";
    EXPECT_EQ(toggle->getFileName(), c.offPicture);

    stepSeconds(0.2);
    tapNode(toggle);
    EXPECT_EQ(*c.global, 1);
    EXPECT_EQ(toggle->getFileName(), c.onPicture);
    EXPECT_FLOAT_EQ(lastVolume(c.volumeOp), 1.0f);
    // Three taps but two sounds: the ignored tap is silent as well as without effect.
    EXPECT_EQ(effectsPlayed("Other button.mp3"), 2);
}

INSTANTIATE_TEST_SUITE_P(Switches, MainscreenSwitchTaps,
                         ::testing::Values(SwitchCase{"music", "Mainscreen_sound-on.png", "Mainscreen_sound-off.png",
                                                      &music, "setBackgroundMusicVolume"},
                                           SwitchCase{"sounds", "Mainscreen_vocal-on.png", "Mainscreen_vocal-off.png",
                                                      &effects, "setEffectsVolume"}),
                         [](const auto& info) { return std::string(info.param.what); });

enum class LockedTap { Flower, Share, Title };

// Two taps with gap seconds between them, and whether the second is expected to get through the
// lock the first one set.
struct LockCase {
    const char* what;
    LockedTap first;
    LockedTap second;
    double gap;
    bool secondAnswers;
};

class MainscreenSharedLock : public MainscreenControlsTest, public ::testing::WithParamInterface<LockCase> {
protected:
    // Looks the target up at the moment of the call, so settle() must have run.
    engine::Node* targetOf(LockedTap tap) const {
        switch (tap) {
            case LockedTap::Flower: return homeSprite("Flower_2.png");
            case LockedTap::Share: return homeSprite("Mainscreen_share.png");
            case LockedTap::Title: return home->getTitle();
        }
        // Not reached for the three enumerators; it gives the function a result for any other
        // value the enum's type could hold.
        return nullptr;
    }
    // Each target is measured by the trace it leaves: a sound for the flower and the title, a host
    // call for sharing. The counts run from the start of the test, so a caller compares one taken
    // before a tap with one taken after.
    int answersOf(LockedTap tap) const {
        switch (tap) {
            case LockedTap::Flower: return effectsPlayed("Flower_Tap.mp3");
            case LockedTap::Share: return static_cast<int>(hostCalls("SaveImageAndroidJNI"));
            case LockedTap::Title: return effectsPlayed("brindlewick.mp3");
        }
        return 0;
    }
};

TEST_P(MainscreenSharedLock, SecondTapWaitsForTheFirstOnesLock) {
    const LockCase c = GetParam();
    settle();
    // A baseline is needed because the title has already been said once during entry: for the
    // title row the count goes from 1 to 2, not from 0 to 1.
    const int firstBefore = answersOf(c.first);
    tapNode(targetOf(c.first));
    // The first tap must have been accepted, since a refused one would set no lock and the second
    // tap's result would then prove nothing.
    ASSERT_EQ(answersOf(c.first), firstBefore + 1);

    const int secondBefore = answersOf(c.second);
    stepSeconds(c.gap);
    tapNode(targetOf(c.second));

    EXPECT_EQ(answersOf(c.second), secondBefore + (c.secondAnswers ? 1 : 0));
}

// For the flower and the title, 2.9 s and 3.1 s close in on a lock of 3 s. For sharing the rows
// are 1.9 s and 3.1 s, so they show only that its lock ends somewhere between the two. Each row
// taps two different targets, which is what shows that the lock is shared.
INSTANTIATE_TEST_SUITE_P(
    Lock, MainscreenSharedLock,
    ::testing::Values(LockCase{"share_2_9_s_after_the_flower", LockedTap::Flower, LockedTap::Share, 2.9, false},
                      LockCase{"share_3_1_s_after_the_flower", LockedTap::Flower, LockedTap::Share, 3.1, true},
                      LockCase{"flower_2_9_s_after_the_title", LockedTap::Title, LockedTap::Flower, 2.9, false},
                      LockCase{"flower_3_1_s_after_the_title", LockedTap::Title, LockedTap::Flower, 3.1, true},
                      LockCase{"title_2_9_s_after_the_flower", LockedTap::Flower, LockedTap::Title, 2.9, false},
                      LockCase{"flower_1_9_s_after_sharing", LockedTap::Share, LockedTap::Flower, 1.9, false},
                      LockCase{"flower_3_1_s_after_sharing", LockedTap::Share, LockedTap::Flower, 3.1, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MainscreenControlsTest, TouchOnBothSquirrelsAndTheSpiderAnswersTheLeftSquirrelAndTheSpider) {
    settle();
    // Where the two squirrels' areas overlap; the spider's area is brought there as well.
    const Vec2 overlap(470, 300);
    engine::Sprite* spiderArea = homeSprite("Common_Border.png");
    ASSERT_NE(spiderArea, nullptr);
    // With the spider's area moved here, one touch lies in three areas at once. The left squirrel
    // takes it before the right one, while the spider stands outside that choice and answers too.
    spiderArea->setPosition(overlap);

    tapPicture(overlap);

    EXPECT_TRUE(skeletonBusy(home->getSquirrelLeft()));
    EXPECT_FALSE(skeletonBusy(home->getSquirrelRight()));
    EXPECT_EQ(effectsPlayed("Spider Tap.mp3"), 1);
}

TEST_F(MainscreenControlsTest, RightSquirrelAnswersOutsideTheLeftOnesArea) {
    settle();

    // The right squirrel's place is (650, 20), so this point is 350 above it, on its body and
    // clear of the left squirrel's area.
    tapPicture({650, 370});

    EXPECT_TRUE(skeletonBusy(home->getSquirrelRight()));
    EXPECT_FALSE(skeletonBusy(home->getSquirrelLeft()));
}

TEST_F(MainscreenControlsTest, SquirrelTapOpensTheVoicesForOnePointTwoSecondsAndReArmsTheClose) {
    settle();
    // The voices close 7 s after entry unless a tap re-arms the close to 1.2 s after it.
    tapPicture({300, 280});
    ASSERT_TRUE(isEnabledAnimationSound);
    // The tap came at 5.0 s, which puts the close at 6.2 s: still open at 6.1 s, closed at 6.3 s.
    // Both checks lie before the 7 s close of the entry, so that one cannot be what shut the
    // voices.
    stepToSecondsAfterEntry(kSettled + 1.1);
    EXPECT_TRUE(isEnabledAnimationSound);
    stepToSecondsAfterEntry(kSettled + 1.3);
    EXPECT_FALSE(isEnabledAnimationSound);

    // By now the entry's own close has passed. A tap has to open the voices again and arm a new
    // close by itself: opened at 7.5 s, due at 8.7 s, checked at 8.8 s.
    stepToSecondsAfterEntry(7.5);
    tapPicture({300, 280});
    EXPECT_TRUE(isEnabledAnimationSound);
    stepSeconds(1.3);
    EXPECT_FALSE(isEnabledAnimationSound);
}

// A prop is found by its picture, and its reaction is recognised by the sound it plays.
struct PropCase {
    const char* what;
    const char* picture;
    const char* sound;
    bool busyWhileAnswering;  // a second tap during the reaction is ignored
};

class MainscreenProps : public MainscreenControlsTest, public ::testing::WithParamInterface<PropCase> {};

TEST_P(MainscreenProps, AnswerWithTheirSound) {
    const PropCase c = GetParam();
    settle();
    engine::Sprite* prop = homeSprite(c.picture);
    ASSERT_NE(prop, nullptr);

    tapNode(prop);
    EXPECT_EQ(effectsPlayed(c.sound), 1);
    // 0.3 s falls within the reaction of the pinwheel and the door, so their second tap leaves the
    // count at 1. The spider takes every tap, so its count reaches 2.
    stepSeconds(0.3);
    tapNode(prop);

    EXPECT_EQ(effectsPlayed(c.sound), c.busyWhileAnswering ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Props, MainscreenProps,
                         ::testing::Values(PropCase{"pinwheel", "img_wind_1.png", "Wheel Tap.mp3", true},
                                           PropCase{"door", "img_door_1.png", "Drawer Close.mp3", true},
                                           PropCase{"spider", "Common_Border.png", "Spider Tap.mp3", false}),
                         [](const auto& info) { return std::string(info.param.what); });

// In both rows the emitter ends up 16 to the left of the touch and 176 below it: (100, 1000) gives
// (84, 824), and (700, 1000) gives (684, 824).
struct LeavesCase {
    const char* what;
    Vec2 touch;  // a visible point of the branch, in the picture layer
    Vec2 emitterAt;
};

class MainscreenLeaves : public MainscreenControlsTest, public ::testing::WithParamInterface<LeavesCase> {};

TEST_P(MainscreenLeaves, ShakingABranchLetsLeavesFallBelowIt) {
    const LeavesCase c = GetParam();
    settle();
    std::vector<engine::ParticleSystem*> emitters;
    for (engine::Node* child : home->getChildren())
        if (auto* emitter = dynamic_cast<engine::ParticleSystem*>(child)) emitters.push_back(emitter);
    // The leaves are picked by their place among the home screen's direct children. Another
    // particle system added there changes the size or the order, and this stops the test before it
    // reads a wrong or absent entry.
    ASSERT_EQ(emitters.size(), 2u);
    engine::ParticleSystem* leaves = emitters[1];
    // The emitter exists from the start but is idle, so the tap has to start and move it rather
    // than create it.
    EXPECT_FALSE(leaves->isEmitting());

    tapPicture(c.touch);

    EXPECT_TRUE(leaves->isEmitting());
    EXPECT_EQ(leaves->getPosition(), c.emitterAt);
}

INSTANTIATE_TEST_SUITE_P(Branches, MainscreenLeaves,
                         ::testing::Values(LeavesCase{"left", {100, 1000}, {84, 824}},
                                           LeavesCase{"right", {700, 1000}, {684, 824}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MainscreenControlsTest, TitleTapSaysTheTitleAgainAndPulsesEveryPiece) {
    settle();
    // The entry has already said the title once, hence the baseline. The music count below has
    // none: its 2 is the start during entry plus the one the title tap causes.
    const int said = effectsPlayed("brindlewick.mp3");

    tapNode(home->getTitle());

    EXPECT_EQ(effectsPlayed("brindlewick.mp3"), said + 1);
    EXPECT_EQ(musicStarted("mainscreenmusic.mp3"), 2);
    // Looked up by tag because the title and its letters already run an idle wobble, so a count of
    // running actions would not tell whether the pulse had started.
    EXPECT_NE(home->getTitle()->getActionByTag(kPulseTag), nullptr);
    // The eight letters exist only while the language is English, so this part depends on the
    // language the test starts with.
    for (int k = 1; k <= 8; ++k) {
        engine::Sprite* piece = homeSprite("mainscreen_title_" + std::to_string(k) + ".png");
        EXPECT_NE(piece->getActionByTag(kPulseTag), nullptr) << k;
    }
}

TEST_F(MainscreenControlsTest, LanguageButtonOpensThePopupOverTheHomeScreen) {
    settle();
    // Entry itself calls hideMore, so the check below needs the count from before the tap. It asks
    // for at least one more call, not exactly one.
    const std::size_t hidden = hostCalls("hideMore");

    tapNode(homeSprite("Mainscreen_multi.png"));

    engine::Node* popup = home->getChildByTag(Mainscreen::kLanguagePopupTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getName(), "LanguageSelection");
    EXPECT_EQ(popup->getLocalZOrder(), Mainscreen::kLanguagePopupZOrder);
    // The popup leaves this flag set; a home screen that enters with it set shows the host's
    // promotion at once instead of after one second.
    EXPECT_TRUE(isMainScreen);
    EXPECT_GE(hostCalls("hideMore"), hidden + 1);
    EXPECT_EQ(effectsPlayed("Other button.mp3"), 1);
}

// Records the scene changes the director reports, so the test can time the change and inspect the
// transition scene itself.
class MainscreenStart : public MainscreenControlsTest {
protected:
    void SetUp() override {
        MainscreenControlsTest::SetUp();
        engine::Director::getInstance()->setSceneObserver([this](engine::Scene* scene) {
            // Zero stands for no change seen yet. A second change would keep the first time but
            // replace the scene, so a test clears both fields before the part it measures.
            if (!changedAt) changedAt = now();
            incoming = scene;
        });
    }
    double changedAt = 0;
    engine::Scene* incoming = nullptr;
};

TEST_F(MainscreenStart, PlayCelebratesIgnoresTouchesAndFadesToPageZeroAfterOneSecond) {
    settle();
    // Entering the home screen can already have reached the observer; without this reset the wait
    // below could end at once on that old scene.
    changedAt = 0;
    incoming = nullptr;
    engine::Sprite* play = homeSprite("Mainscreen_play.png");
    // Down and up are sent separately because the button answers to the press: the sound, the host
    // call and the celebration are checked before a frame has passed or the finger has lifted.
    touchDown(windowPointOf(play));
    const double tappedAt = now();

    EXPECT_EQ(effectsPlayed("play button.mp3"), 1);
    ASSERT_FALSE(host->calls.empty());
    EXPECT_EQ(host->calls.back().method, "hideMore");
    auto* celebration = dynamic_cast<ParticleSetup*>(home->getChildren().back());
    ASSERT_NE(celebration, nullptr);
    EXPECT_EQ(celebration->getLocalZOrder(), Mainscreen::kCelebrationZOrder);
    step();
    touchUp(windowPointOf(play));
    step();
    EXPECT_EQ(effectsPlayed("Reach Sparkle.mp3"), 1);

    stepSeconds(0.5);
    // The switch would turn music to 0 if it were heard. At this point the change of scene is
    // still about half a second away.
    tapNode(homeSprite("Mainscreen_sound-on.png"));
    EXPECT_EQ(music, 1) << "touches are ignored after the play button";

    while (!incoming && now() - tappedAt < 2) step();
    // The wait gives up after 2 s, so a change that never comes fails here instead of looping
    // forever.
    ASSERT_NE(incoming, nullptr);
    // Scenes change on a frame, so the time can miss the full second slightly; 1.5 / 60 allows
    // 0.025 s, a frame and a half.
    EXPECT_NEAR(changedAt - tappedAt, 1.0, 1.5 / 60);
    auto* fade = dynamic_cast<engine::TransitionRoundFade*>(incoming);
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->getDuration(), 0.5);
    // The observer is handed the transition, not the page. The page is the single child of the
    // scene that the transition brings in.
    ASSERT_EQ(fade->getInScene()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<Levelscreen*>(fade->getInScene()->getChildren().front()), nullptr);
    // The home screen hides the host's popup once more as it leaves, before page 0 is built.
    std::size_t pageZero = 0;
    while (pageZero < host->calls.size() &&
           host->calls[pageZero].args != std::vector<std::string>{"brindlewick : Levelscreen"})
        ++pageZero;
    // The search stops at the first call carrying page 0's line, or at the end if there is none.
    // Both limits are checked because the index is unsigned: 0 - 1 would wrap, and the end is not
    // an entry.
    ASSERT_GT(pageZero, 0u);
    ASSERT_LT(pageZero, host->calls.size());
    EXPECT_EQ(host->calls[pageZero - 1].method, "mainScreenFalse");
}

struct BackCase {
    const char* what;
    bool popupOpen;
};

class MainscreenBack : public MainscreenControlsTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(MainscreenBack, ClosesThePopupOrHandsTheKeyToTheHost) {
    const BackCase c = GetParam();
    settle();
    if (c.popupOpen) tapNode(homeSprite("Mainscreen_multi.png"));
    // Confirms the starting state of the row, so that a popup missing after the key was really
    // closed by it.
    ASSERT_EQ(home->getChildByTag(Mainscreen::kLanguagePopupTag) != nullptr, c.popupOpen);
    // Cleared after the popup has opened, so what follows counts the back key's own host calls.
    host->calls.clear();

    keyBack();
    step();

    EXPECT_EQ(home->getChildByTag(Mainscreen::kLanguagePopupTag), nullptr);
    // The two outcomes exclude each other: with the popup the host gets showMore and
    // mainScreenTrue, without it getInstance alone. The total of 2 or 1 rules out further calls.
    EXPECT_EQ(hostCalls("getInstance"), c.popupOpen ? 0u : 1u);
    EXPECT_EQ(hostCalls("showMore"), c.popupOpen ? 1u : 0u);
    EXPECT_EQ(hostCalls("mainScreenTrue"), c.popupOpen ? 1u : 0u);
    EXPECT_EQ(host->calls.size(), c.popupOpen ? 2u : 1u);
    // In both cases the same home screen object stays; the key neither leaves it nor builds it
    // anew.
    EXPECT_EQ(runningHome(), home);
    // The home screen listens again once the popup is gone.
    stepSeconds(0.5);
    tapNode(homeSprite("Mainscreen_sound-on.png"));
    EXPECT_EQ(music, 0);
}

INSTANTIATE_TEST_SUITE_P(Back, MainscreenBack,
                         ::testing::Values(BackCase{"with_the_popup", true}, BackCase{"without_the_popup", false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
