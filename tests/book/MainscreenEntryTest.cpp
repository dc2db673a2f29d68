// The home screen as it enters: its title per language, its switches from the globals, the
// shared tap lock of the first seconds, the fly-in, the idle wobble and the host's promotion.
#include <gtest/gtest.h>

#include <string>

#include "AnimationMaster.h"
#include "AppGlobals.h"
#include "HomeTest.h"
#include "Mainscreen.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::Vec2;

namespace {
// File name of the title's k-th letter; the tests use k from 1 to 8.
std::string letter(int k) { return "mainscreen_title_" + std::to_string(k) + ".png"; }
const char* const kWords[] = {"mainscreen_story.png", "Mainscreen_title_bedtime.png", "Mainscreen_title_little.png"};
// Serves both as the list of test parameters and as the list of pictures that must be absent. For
// each id the other ten are checked, so a new language belongs here once.
constexpr int kSupportedLanguages[] = {2, 10, 13, 15, 19, 21, 26, 29, 34, 41, 54};

class MainscreenEntryTest : public HomeTest {};

class MainscreenTitle : public HomeTest, public ::testing::WithParamInterface<int> {};

TEST_P(MainscreenTitle, EnglishSpellsItOutAndEveryOtherLanguageShowsItsPicture) {
    // Has to be set before the screen is entered, since the title is put together for the language
    // during entry.
    LanguageID = GetParam();
    enterHome();
    const bool english = GetParam() == 13;
    const std::string picture = "Multi_Title_" + std::to_string(GetParam()) + ".png";

    // Comparing presence with the language checks both directions in one line: English must have
    // every piece, and any other language must have none of them.
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(homeSprite(letter(k)) != nullptr, english) << letter(k);
    for (const char* word : kWords) EXPECT_EQ(homeSprite(word) != nullptr, english) << word;
    EXPECT_EQ(homeSprite(picture) != nullptr, !english);
    ASSERT_NE(home->getTitle(), nullptr);
    EXPECT_EQ(home->getTitle()->getFileName(), english ? "mainscreen_titlle_bg.png" : picture);
    for (int other : kSupportedLanguages) {
        if (other == GetParam()) continue;
        EXPECT_EQ(homeSprite("Multi_Title_" + std::to_string(other) + ".png"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MainscreenTitle, ::testing::ValuesIn(kSupportedLanguages),
                         [](const auto& info) { return "language_" + std::to_string(info.param); });

TEST_F(MainscreenEntryTest, EnglishLettersPopInOneAfterAnotherFromHalfASecondAfterTheEntryEffect) {
    enterHome();
    // The entry effect runs 1 s after entry; letter k is due 0.5 + 0.1 × (k − 1) s after that
    // and takes 0.1 s (an action run from a timer first moves in the frame after).
    for (int k = 1; k <= 8; ++k) {
        engine::Sprite* piece = homeSprite(letter(k));
        ASSERT_NE(piece, nullptr);
        // Letter 1 is due at 1.5 s and letter 8 at 2.2 s, so the last one stands upright at 2.3 s.
        const double due = 1.0 + 0.5 + 0.1 * (k - 1);
        stepToSecondsAfterEntry(due - 0.02);
        // Before its turn a letter is scaled to nothing and turned a quarter, so both values have
        // to change for it to appear in place.
        EXPECT_NEAR(piece->getScaleX(), 0.0f, 1e-3) << letter(k);
        EXPECT_NEAR(piece->getRotation(), -90.0f, 1e-3) << letter(k);
        stepToSecondsAfterEntry(due + 0.1 + kFrame);
        EXPECT_FLOAT_EQ(piece->getScaleX(), 1.0f) << letter(k);
        EXPECT_NEAR(piece->getRotation(), 0.0f, 1e-3) << letter(k);
    }
}

// The two switch globals with the picture and the volume each must lead to; the volume follows the
// switch as 1 or 0.
struct SwitchCase {
    int music;
    int effects;
    const char* musicPicture;
    const char* effectsPicture;
    float musicVolume;
    float effectsVolume;
};

class MainscreenSwitches : public HomeTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MainscreenSwitches, ShowTheGlobalsAndSetTheVolumesOnEntry) {
    const SwitchCase c = GetParam();
    // Set before entering, because the pictures and the volumes are taken from the globals as the
    // screen enters.
    music = c.music;
    effects = c.effects;
    enterHome();

    EXPECT_NE(homeSprite(c.musicPicture), nullptr);
    EXPECT_NE(homeSprite(c.effectsPicture), nullptr);
    EXPECT_FLOAT_EQ(lastVolume("setBackgroundMusicVolume"), c.musicVolume);
    EXPECT_FLOAT_EQ(lastVolume("setEffectsVolume"), c.effectsVolume);
}

// All four combinations are listed, so a picture or volume tied to the wrong switch shows up in
// the two mixed rows.
INSTANTIATE_TEST_SUITE_P(
    Globals, MainscreenSwitches,
    ::testing::Values(SwitchCase{1, 1, "Mainscreen_sound-on.png", "Mainscreen_vocal-on.png", 1.0f, 1.0f},
                      SwitchCase{0, 1, "Mainscreen_sound-off.png", "Mainscreen_vocal-on.png", 0.0f, 1.0f},
                      SwitchCase{1, 0, "Mainscreen_sound-on.png", "Mainscreen_vocal-off.png", 1.0f, 0.0f},
                      SwitchCase{0, 0, "Mainscreen_sound-off.png", "Mainscreen_vocal-off.png", 0.0f, 0.0f}));

// The answer is judged by a plain function pointer, which a lambda without captures converts to.
// It takes the base fixture because the derived one is declared only after this struct.
struct LockedTapCase {
    const char* what;
    const char* target;  // the picture tapped
    bool (*answered)(const HomeTest& test);
};

// The lambdas in the table below are not members of the fixture, so they ask for its counts
// through these two public methods.
class MainscreenEntryLock : public HomeTest, public ::testing::WithParamInterface<LockedTapCase> {
public:
    int played(const std::string& file) const { return effectsPlayed(file); }
    std::size_t calls(const std::string& method) const { return hostCalls(method); }
};

TEST_P(MainscreenEntryLock, TapIsIgnoredUntilFourAndAHalfSecondsAfterEntry) {
    const LockedTapCase c = GetParam();
    enterHome();
    engine::Sprite* target = homeSprite(c.target);
    ASSERT_NE(target, nullptr);

    // 4.4 s and 4.6 s enclose the lock's end at 4.5 s. The refused tap must also leave the lock as
    // it is: one that extended it would make the second tap fail.
    stepToSecondsAfterEntry(4.4);
    tapNode(target);
    EXPECT_FALSE(c.answered(*this)) << "at 4.4 s";

    stepToSecondsAfterEntry(4.6);
    tapNode(target);
    EXPECT_TRUE(c.answered(*this)) << "at 4.6 s";
}

INSTANTIATE_TEST_SUITE_P(
    SharedLock, MainscreenEntryLock,
    ::testing::Values(LockedTapCase{"flower", "Flower_2.png",
                                    [](const HomeTest& t) {
                                        // The cast down holds because the test passes itself, and
                                        // every instance of this suite is a MainscreenEntryLock.
                                        return static_cast<const MainscreenEntryLock&>(t).played("Flower_Tap.mp3") > 0;
                                    }},
                      LockedTapCase{"share", "Mainscreen_share.png",
                                    [](const HomeTest& t) {
                                        return static_cast<const MainscreenEntryLock&>(t).calls("SaveImageAndroidJNI") >
                                               0;
                                    }},
                      LockedTapCase{"title", "mainscreen_titlle_bg.png",
                                    [](const HomeTest& t) {
                                        // Start_Vocal said the title once at 1 s; a title tap says it again.
                                        return static_cast<const MainscreenEntryLock&>(t).played("brindlewick.mp3") > 1;
                                    }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MainscreenEntryTest, ButtonsAndSquirrelsFlyToTheirPlaces) {
    enterHome();
    // The idle wobble is already running at this time and the places are still compared exactly,
    // so that wobble must not move a button's position.
    stepToSecondsAfterEntry(3.0);

    const struct {
        const char* file;
        Vec2 place;
    } buttons[] = {{"Mainscreen_sound-on.png", {710, 600}},
                   {"Mainscreen_vocal-on.png", {710, 500}},
                   {"Mainscreen_share.png", {57, 500}},
                   {"Mainscreen_multi.png", {57, 600}}};
    for (const auto& button : buttons) {
        engine::Sprite* sprite = homeSprite(button.file);
        ASSERT_NE(sprite, nullptr) << button.file;
        EXPECT_EQ(sprite->getPosition(), button.place) << button.file;
    }
    EXPECT_FLOAT_EQ(homeSprite("Mainscreen_play.png")->getScaleY(), 1.0f);
    EXPECT_EQ(home->getSquirrelRight()->getAnimation()->getPosition(), Vec2(650, 20));
    EXPECT_EQ(home->getSquirrelLeft()->getAnimation()->getPosition(), Vec2(200, 10));
    // Both shadows use the same picture, so they are told apart by their order and their scale,
    // 1.0 and 1.68. The size check comes first because the entries are then read by index.
    const auto shadows = findSprites(home, "Common_Shadow.png");
    ASSERT_EQ(shadows.size(), 2u);
    EXPECT_FLOAT_EQ(shadows[0]->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(shadows[1]->getScaleX(), 1.68f);
}

TEST_F(MainscreenEntryTest, EverySwitchButtonAndTitlePieceWobblesInExactlyOneLoop) {
    enterHome();
    // By 3 s every entry group has finished; what runs is the idle motion alone.
    stepToSecondsAfterEntry(3.0);

    std::vector<std::string> wobbling = {"Mainscreen_sound-on.png", "Mainscreen_vocal-on.png", "Mainscreen_share.png",
                                         "Mainscreen_multi.png", "mainscreen_titlle_bg.png"};
    for (int k = 1; k <= 8; ++k) wobbling.push_back(letter(k));
    for (const char* word : kWords) wobbling.push_back(word);
    for (const std::string& file : wobbling) {
        engine::Sprite* sprite = homeSprite(file);
        ASSERT_NE(sprite, nullptr) << file;
        // Zero would mean the idle motion never started; two would mean an entry action is still
        // running or the loop was started twice.
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u) << file;
    }
    // The play button has no idle motion, so a finished entry leaves it with nothing running.
    EXPECT_EQ(homeSprite("Mainscreen_play.png")->getNumberOfRunningActions(), 0u);
}

TEST_F(MainscreenEntryTest, ZoomsOutFromTwoAndAHalfAndSquashesForTheTallLayout) {
    enterHome();
    // The page is squashed to 0.8 and the sky stretched by 1.25, and 0.8 × 1.25 = 1 gives the sky
    // its full height back. The two upper parts come out at 0.8 × 2.0 = 1.6.
    EXPECT_FLOAT_EQ(home->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(homeSprite("phase1_Sky.png")->getScaleY(), 1.25f);
    EXPECT_FLOAT_EQ(homeSprite("Phase1_bg_upper_part_one.png")->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(homeSprite("Phase1_bg_upper_part.png")->getScaleY(), 2.0f);
    // The zoom starts at 2.5 and is under way as soon as the screen runs, so the check leaves a
    // little room below that.
    EXPECT_GT(home->getPictureLayer()->getScale(), 2.4f);

    stepToSecondsAfterEntry(1.0 + kFrame);

    EXPECT_FLOAT_EQ(home->getPictureLayer()->getScale(), 1.0f);
}

// A shownAt of 0 means the promotion is up as soon as the screen has entered, with no waiting time
// to check.
struct PromotionCase {
    const char* what;
    bool isMainScreen;
    double shownAt;  // seconds after entry
};

class MainscreenPromotion : public HomeTest, public ::testing::WithParamInterface<PromotionCase> {};

TEST_P(MainscreenPromotion, ShowsTheHostsPromotionAfterHidingIt) {
    const PromotionCase c = GetParam();
    isMainScreen = c.isMainScreen;
    enterHome();
    ASSERT_FALSE(host->calls.empty());
    // The order matters: the screen reports itself first and then hides the promotion, so a
    // promotion shown at once is not hidden again by its own entry.
    EXPECT_EQ(host->calls[0].method, "sendScreen");
    EXPECT_EQ(host->calls[0].args, std::vector<std::string>{"brindlewick :Mainscreen"});
    EXPECT_EQ(host->calls[1].method, "mainScreenFalse");
    EXPECT_EQ(host->calls[2].method, "hideMore");

    // For the delayed row the counts are 0 at 0.95 s and 1 at 1.02 s. The immediate row skips this
    // and is checked straight after entry.
    if (c.shownAt > 0) {
        stepToSecondsAfterEntry(c.shownAt - 0.05);
        EXPECT_EQ(hostCalls("mainScreenTrue"), 0u);
        EXPECT_EQ(hostCalls("showMore"), 0u);
        stepToSecondsAfterEntry(c.shownAt + 0.02);
    }
    EXPECT_EQ(hostCalls("mainScreenTrue"), 1u);
    EXPECT_EQ(hostCalls("showMore"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Promotion, MainscreenPromotion,
                         ::testing::Values(PromotionCase{"after_one_second", false, 1.0},
                                           PromotionCase{"at_once_after_the_language_popup", true, 0.0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MainscreenEntryTest, SaysTheTitleAndStartsTheMusicOneSecondAfterTheSplash) {
    // Goes through the real launch instead of enterHome: one second of splash and a frame for the
    // change, then the home screen's own first second.
    launch();
    stepSeconds(1.0);
    step();
    ASSERT_EQ(runningScreenName(), "Mainscreen");
    EXPECT_EQ(effectsPlayed("brindlewick.mp3"), 0);

    stepSeconds(1.0);

    EXPECT_EQ(effectsPlayed("brindlewick.mp3"), 1);
    // Also makes sure the loop below has a music start to look at, since it would pass on an empty
    // list.
    ASSERT_EQ(musicStarted("mainscreenmusic.mp3"), 1);
    for (const auto& call : audio->calls()) {
        if (call.op != "playBackgroundMusic") continue;
        EXPECT_TRUE(call.loop);
    }
}

TEST_F(MainscreenEntryTest, SquirrelVoicesCloseSevenSecondsAfterEntry) {
    enterHome();
    // Set directly rather than by tapping a squirrel, because a tap would move the close to 1.2 s
    // after itself and the 7 s close would go unseen.
    isEnabledAnimationSound = true;
    stepToSecondsAfterEntry(6.9);
    EXPECT_TRUE(isEnabledAnimationSound);

    stepToSecondsAfterEntry(7.05);

    EXPECT_FALSE(isEnabledAnimationSound);
}

}  // namespace
