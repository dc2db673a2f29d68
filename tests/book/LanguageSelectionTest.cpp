// The language popup over the home screen: each pick, the close button, the backdrop.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "AppGlobals.h"
#include "HomeTest.h"
#include "LanguageSelection.h"
#include "Mainscreen.h"
#include "MultiLanguage.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/store/UserDefault.h"
#include "support/FaultyDisk.h"

using engine::Vec2;

namespace {
// Seconds given to the home screen before the popup is opened.
constexpr double kSettled = 5.0;

// Searches depth first and returns the first menu item with the tag. The root must not be null
// because its children are walked, so item() may be used only while the popup is open.
engine::MenuItemImage* findItem(engine::Node* root, int tag) {
    if (auto* item = dynamic_cast<engine::MenuItemImage*>(root); item && item->getTag() == tag) return item;
    for (engine::Node* child : root->getChildren())
        if (engine::MenuItemImage* found = findItem(child, tag)) return found;
    return nullptr;
}

// Offers two ways to the popup. openFromHome taps the language button, so the button's click and
// its effect on isMainScreen are part of the test; addToHome adds the popup directly and leaves
// both out. Lookups go through the home pointer, which has to be renewed after a pick replaces the
// scene.
class LanguageSelectionTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        // Entering the home screen may itself be counted, so tests compare with a count taken
        // earlier and not with zero.
        engine::Director::getInstance()->setSceneObserver([this](engine::Scene*) { ++sceneChanges; });
    }
    // The reader opens the popup with the home screen's language button.
    LanguageSelection* openFromHome() {
        enterHome();
        stepToSecondsAfterEntry(kSettled);
        tapNode(homeSprite("Mainscreen_multi.png"));
        return popup();
    }
    // A popup added the way the home screen adds it, with isMainScreen as the test left it.
    LanguageSelection* addToHome() {
        enterHome();
        stepToSecondsAfterEntry(kSettled);
        home->addChild(LanguageSelection::create(), Mainscreen::kLanguagePopupZOrder, Mainscreen::kLanguagePopupTag);
        return popup();
    }
    LanguageSelection* popup() const {
        return dynamic_cast<LanguageSelection*>(home->getChildByTag(Mainscreen::kLanguagePopupTag));
    }
    engine::MenuItemImage* item(int tag) const { return findItem(popup(), tag); }

    int sceneChanges = 0;
};

TEST_F(LanguageSelectionTest, HidesTheHostsPromotionAndFixesTheTallOffset) {
    // The offset has to start at 0, or the 44 expected below would not prove that opening the
    // popup set it.
    ASSERT_EQ(I5_Height, 0);
    LanguageSelection* shown = openFromHome();
    ASSERT_NE(shown, nullptr);

    const auto& calls = host->calls;
    // Only the last two calls are compared, in order, since entering the home screen may have made
    // others before them. The size check keeps the indexes in range.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].method, "mainScreenFalse");
    EXPECT_EQ(calls[calls.size() - 1].method, "hideMore");
    EXPECT_TRUE(logs->contains("winSize.height====1024.000000"));
    EXPECT_EQ(I5_Height, 44);
    EXPECT_EQ(item(10)->getParent()->getPosition(), Vec2(380, 218));
    EXPECT_EQ(item(LanguageSelection::kCloseTag)->getParent()->getPosition(), Vec2(675, 828));
    EXPECT_FLOAT_EQ(item(10)->getScaleX(), 0.6f);
    engine::MenuItemImage* backdrop = item(LanguageSelection::kBackgroundTag);
    EXPECT_EQ(backdrop->getParent()->getPosition(), Vec2(384, 512));
    EXPECT_FLOAT_EQ(backdrop->getScaleY(), 1.35f);

    // The back key closes the popup too, and the offset must outlive it.
    keyBack();
    step();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(I5_Height, 44) << "for the rest of the process";
}

// The button's tag and the language id it selects. The two are unrelated numbers: button 2 selects
// 10, button 10 selects 13.
struct PickCase {
    int tag;
    int language;
};

class LanguageSelectionPick : public LanguageSelectionTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(LanguageSelectionPick, StoresTheChoiceTellsTheHostAndRebuildsTheHomeScreenInIt) {
    const PickCase c = GetParam();
    openFromHome();
    engine::MenuItemImage* button = item(c.tag);
    ASSERT_NE(button, nullptr);
    // Counts and records are reset once the popup is open, so what follows belongs to the pick
    // alone. The sound calls are not cleared, which is why two clicks are expected further down.
    const int changesBefore = sceneChanges;
    host->calls.clear();
    storeWrites.writes.clear();

    // Pressed and released by hand so that pickedAt is read right at the release, with no frame
    // stepped in between. The checks that follow therefore see what the pick does at once, before
    // the delayed scene change.
    touchDown(windowPointOf(button));
    step();
    touchUp(windowPointOf(button));
    const double pickedAt = now();

    EXPECT_EQ(LanguageID, c.language);
    EXPECT_EQ(effectsPlayed("Other button.mp3"), 2);  // the language button, then the pick
    // The order matters as well as the content: first the flag that a choice was made, then the
    // language id. A process that dies between the two leaves the flag with the earlier id, a case
    // the killed-pick test below runs into.
    ASSERT_EQ(storeWrites.writes.size(), 2u);
    EXPECT_EQ(storeWrites.writes[0].key, "IsLocalAppLanguage");
    EXPECT_EQ(storeWrites.writes[0].value, "true");
    EXPECT_EQ(storeWrites.writes[1].key, "MyMultiLanguageID");
    EXPECT_EQ(storeWrites.writes[1].value, std::to_string(c.language));
    const auto told = host->callsOf("call_multilang");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].args, std::vector<std::string>{std::to_string(c.language)});

    while (now() - pickedAt < 0.08) step();
    EXPECT_EQ(sceneChanges, changesBefore) << "not before 0.1 s";
    while (now() - pickedAt < 0.1 + kFrame + 1e-6) step();
    // The wait runs to one frame past 0.1 s because a delay can end only on a frame. Exactly one
    // change is allowed, so a pick must not replace the scene twice.
    ASSERT_EQ(sceneChanges, changesBefore + 1);

    // The earlier pointer belongs to the scene that was just replaced, so it is renewed before
    // anything is looked up in it.
    home = runningHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getChildByTag(Mainscreen::kLanguagePopupTag), nullptr);
    // Language 13 has its own title picture and an extra sprite. The others take their title from
    // the id, so 54 gives Multi_Title_54.png and no extra sprite.
    const bool english = c.language == 13;
    EXPECT_EQ(home->getTitle()->getFileName(),
              english ? std::string("mainscreen_titlle_bg.png") : "Multi_Title_" + std::to_string(c.language) + ".png");
    EXPECT_EQ(homeSprite("mainscreen_title_1.png") != nullptr, english);
    // Still set from the language button: the new home screen shows the host's promotion at once.
    EXPECT_EQ(hostCalls("mainScreenTrue"), 1u);
    // Reads the choice back from a restarted store, as a later launch would.
    restartStore();
    EXPECT_TRUE(store().getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(store().getIntegerForKey("MyMultiLanguageID"), c.language);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LanguageSelectionPick,
                         ::testing::Values(PickCase{0, 54}, PickCase{1, 19}, PickCase{2, 10}, PickCase{3, 15},
                                           PickCase{4, 41}, PickCase{5, 29}, PickCase{6, 26}, PickCase{7, 34},
                                           PickCase{8, 2}, PickCase{9, 21}, PickCase{10, 13}),
                         [](const auto& info) {
                             // Gives names such as button_2_language_10, so a failure shows both
                             // the button and the language.
                             return "button_" + std::to_string(info.param.tag) + "_language_" +
                                    std::to_string(info.param.language);
                         });

struct CloseCase {
    const char* what;
    bool isMainScreen;
};

class LanguageSelectionClose : public LanguageSelectionTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(LanguageSelectionClose, ShowsTheMoreButtonAndThePromotionOnlyFromTheHomeScreen) {
    const CloseCase c = GetParam();
    // Set before the popup is added. Opening it with the language button would leave the flag set,
    // and the false case could not be reached.
    isMainScreen = c.isMainScreen;
    ASSERT_NE(addToHome(), nullptr);
    engine::MenuItemImage* close = item(LanguageSelection::kCloseTag);
    // Drops the calls made by entering the screen and showing the popup, so the counts below are
    // those of closing.
    host->calls.clear();

    tapNode(close);

    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(hostCalls("showMore"), 1u);
    EXPECT_EQ(hostCalls("mainScreenTrue"), c.isMainScreen ? 1u : 0u);
    // One click only, since the language button was never tapped here.
    EXPECT_EQ(effectsPlayed("Other button.mp3"), 1);
    EXPECT_EQ(LanguageID, 13);
    // Well past the 0.1 s after which a pick rebuilds the home screen, so a rebuild started by
    // closing would show.
    stepSeconds(0.5);
    EXPECT_EQ(runningHome(), home) << "closing keeps the home screen";
}

INSTANTIATE_TEST_SUITE_P(Close, LanguageSelectionClose,
                         ::testing::Values(CloseCase{"from_the_home_screen", true}, CloseCase{"otherwise", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LanguageSelectionTest, BackdropTakesEveryOtherTouchAndAnswersNothing) {
    openFromHome();
    host->calls.clear();
    // The language button has already clicked once, so the check compares with this count and not
    // with zero.
    const int clicks = effectsPlayed("Other button.mp3");

    // Where the home screen's music switch is, under the backdrop.
    tapNode(homeSprite("Mainscreen_sound-on.png"));
    stepSeconds(0.5);

    EXPECT_NE(popup(), nullptr);
    // The switch under the backdrop would have changed this if the touch had got through.
    EXPECT_EQ(music, 1);
    EXPECT_EQ(effectsPlayed("Other button.mp3"), clicks);
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(LanguageID, 13);
}

// The squirrels stand in the picture layer, the popup on the home layer above it: while the
// popup is open no character starts a line, whatever the random draws make them do.
class LanguagePopupQuiet : public LanguageSelectionTest, public ::testing::WithParamInterface<std::uint64_t> {
protected:
    static constexpr double kOpenAt = 4.2;
    // Squirrels' voices stop for good 7 s after entry.
    static constexpr double kVoicesEnd = 7.0;

    // The voice lines started from `kOpenAt` on, with the popup added then or not.
    std::vector<std::string> linesAfterOpening(bool withPopup) {
        // Installed before the screen is built, so the runs with and without the popup start from
        // the same random draws.
        engine::RandomSource::install(std::make_shared<engine::SeededRandom>(GetParam()));
        enterHome();
        isEnabledAnimationSound = true;
        stepToSecondsAfterEntry(kOpenAt);
        if (withPopup)
            home->addChild(LanguageSelection::create(), Mainscreen::kLanguagePopupZOrder,
                           Mainscreen::kLanguagePopupTag);
        // Taken after the popup is added, so sounds from entry or from adding it are left out.
        // Only calls from this index on are looked at.
        const std::size_t before = audio->calls().size();
        stepToSecondsAfterEntry(kVoicesEnd);
        std::vector<std::string> lines;
        for (std::size_t i = before; i < audio->calls().size(); ++i) {
            const auto& call = audio->calls()[i];
            if (call.op == "playEffect" && isVoiceLine(call.file)) lines.push_back(call.file);
            // A stop is listed too, so an empty result means that no line was started and no
            // effect was cut short.
            if (call.op == "stopEffect") lines.push_back("stop " + std::to_string(call.id));
        }
        return lines;
    }
    static bool isVoiceLine(const std::string& file) {
        // With position 0, rfind tries only the start of the name, which makes it a prefix test.
        return file.rfind("Story1_", 0) == 0 || file.rfind("Mainscreen_1_", 0) == 0;
    }
};

TEST_P(LanguagePopupQuiet, NoCharacterStartsALineWhileItIsOpen) {
    // The control run comes first: if the squirrels were silent for this seed anyway, silence
    // under the popup would prove nothing.
    ASSERT_FALSE(linesAfterOpening(false).empty()) << "the squirrels speak in this window without the popup";
    EXPECT_EQ(linesAfterOpening(true), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Seeds, LanguagePopupQuiet, ::testing::Values(1, 2, 3, 4, 5, 6));

struct KilledPickCase {
    const char* before;
    int earlierTag;  // the language picked in an earlier run; -1: none, the device's language
};

class LanguageSelectionKilledPick : public LanguageSelectionTest, public ::testing::WithParamInterface<KilledPickCase> {
protected:
    // In a forked child: the store opened on a disk that kills the process at its n-th write
    // from the pick on, then the pick of German (button 2). Exits 0 when the pick and the close
    // made fewer writes than that.
    [[noreturn]] void pickGermanKilledAt(const std::string& file, int write) {
        // The faulty disk is in place before the store opens and armed only afterwards, so the
        // writes made while opening are not counted and write 1 is the first one from the pick on.
        FaultyDisk disk;
        engine::UserDefault::open(file);
        disk.killAfter(write);
        tapNode(item(2));
        engine::UserDefault::close();
        // Ends the child without running the exit handlers and destructors it inherited from the
        // test process.
        _exit(0);
    }
};

// A kill at every write a pick makes, the close included: the next launch runs in the language
// before the pick or in the new one, never in one nobody chose, and the store is never damaged.
TEST_P(LanguageSelectionKilledPick, TheNextLaunchHasTheOldLanguageOrTheNew) {
    const KilledPickCase c = GetParam();
    openFromHome();
    // An earlier pick goes through the whole path, so the store already holds a choice when the
    // tested one begins. With -1 this is skipped and the device's language is the one to keep.
    if (c.earlierTag >= 0) {
        tapNode(item(c.earlierTag));
        // Outlasts the 0.1 s delay, so the rebuilt home screen is running when the pointer is
        // renewed.
        stepSeconds(0.2);
        home = runningHome();
        // Steps by duration, because secondsSinceEntry still counts from the first entry and would
        // be past the target already.
        stepSeconds(kSettled);
        tapNode(homeSprite("Mainscreen_multi.png"));
    }
    ASSERT_NE(popup(), nullptr);
    const int before = launchLanguageID();
    // Closed before the file is copied and before any fork: the copy is then complete, and no
    // child inherits an open SQLite connection, which must not be used across a fork.
    engine::UserDefault::close();
    const std::string start = tempDir() + "/start.sqlite";
    std::filesystem::copy_file(tempDir() + "/store.sqlite", start);

    bool finished = false;
    // Kills the pick one write later each time, until a child gets through. If a pick and its
    // close made 6 writes, children 1 to 6 would be killed and the seventh would finish and end
    // the loop. The limit of 200 keeps a child that never finishes from looping forever.
    for (int write = 1; !finished && write < 200; ++write) {
        const std::string file = tempDir() + "/killed-" + std::to_string(write) + ".sqlite";
        // Every attempt starts from the same untouched store, so no leftovers of an earlier kill
        // reach the next one.
        std::filesystem::copy_file(start, file);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) pickGermanKilledAt(file, write);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child ended by a signal has crashed and was not stopped by the disk, so it fails the
        // test. The same goes for any exit status other than 0 and the disk's own.
        ASSERT_TRUE(WIFEXITED(status)) << "write " << write;
        finished = WEXITSTATUS(status) == 0;
        ASSERT_TRUE(finished || WEXITSTATUS(status) == FaultyDisk::kKilledStatus) << "write " << write;

        engine::UserDefault::open(file);
        const int next = launchLanguageID();
        EXPECT_TRUE(next == before || next == 10) << "killed at write " << write << ": language " << next;
        if (finished) {
            // Once all writes were made, the old language is no longer acceptable.
            EXPECT_EQ(next, 10);
        }
        EXPECT_FALSE(std::filesystem::exists(file + ".corrupt-1")) << "killed at write " << write;
        engine::UserDefault::close();
    }
    // Fails if the limit was reached without one complete pick, in which case the later writes
    // would have gone untested.
    EXPECT_TRUE(finished);
}

INSTANTIATE_TEST_SUITE_P(Before, LanguageSelectionKilledPick,
                         ::testing::Values(KilledPickCase{"the_device_language", -1}, KilledPickCase{"spanish", 3}),
                         [](const auto& info) { return std::string(info.param.before); });

}  // namespace
