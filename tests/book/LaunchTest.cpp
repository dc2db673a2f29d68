// The launch hook: language, cache bookkeeping, banner room, layout values, display, splash.
#include <gtest/gtest.h>

#include "AppGlobals.h"
#include "AppShell.h"
#include "BookModule.h"
#include "BookTest.h"
#include "engine/base/Value.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Scene.h"
#include "engine/store/UserDefault.h"

using engine::Director;

namespace {

// What the device reports, what the store holds and the language that must win. storedIndex counts
// only while storedChoice is true.
struct LanguageCase {
    const char* name;
    const char* deviceCode;
    bool storedChoice;
    int storedIndex;
    int expectedLanguageID;
};

// The choice runs in steps: a stored index from 0 to 54 wins if the flag is on, then the device's
// code, then 13. Index 55 on a German device falls back to 10, and -1 on an Italian one falls
// through both steps to 13.
const LanguageCase kLanguageCases[] = {
    {"ItalianDeviceIsNotSupported", "it", false, 0, 13},
    {"GermanDevice", "de", false, 0, 10},
    {"ChineseDevice", "zh", false, 0, 54},
    {"UpperCaseCodeMatchesNothing", "EN", false, 0, 13},
    {"StoredRussianWinsOverEnglish", "en", true, 41, 41},
    {"StoredDutchWinsOverGerman", "de", true, 34, 34},
    // A stored index the book does not translate into is still the reader's choice.
    {"StoredUnsupportedIndexIsKept", "de", true, 25, 25},
    // No language index at all: the device decides.
    {"StoredIndexPastTheTableIsIgnored", "de", true, 55, 10},
    {"NegativeStoredIndexIsIgnored", "it", true, -1, 13},
    {"ChoiceFlagOffIgnoresStoredIndex", "de", false, 41, 10},
};

class LaunchLanguageTest : public BookTest, public ::testing::WithParamInterface<LanguageCase> {};

}  // namespace

TEST_P(LaunchLanguageTest, PicksTheLanguageAndTellsTheHost) {
    const LanguageCase& c = GetParam();
    // Both keys are written in every case, so a row with the flag off still has an index in the
    // store that the launch has to ignore.
    store().setBoolForKey("IsLocalAppLanguage", c.storedChoice);
    store().setIntegerForKey("MyMultiLanguageID", c.storedIndex);

    launch(c.deviceCode);

    EXPECT_EQ(LanguageID, c.expectedLanguageID);
    // The host is told once, with the final id as text, even when that id is the fallback.
    const auto calls = host->callsOf("call_multilang");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].role, engine::HostClass::Activity);
    EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(calls[0].args, std::vector<std::string>{std::to_string(c.expectedLanguageID)});
}

INSTANTIATE_TEST_SUITE_P(Devices, LaunchLanguageTest, ::testing::ValuesIn(kLanguageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookTest, FirstLaunchSeedsTheStore) {
    launch();

    EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 1);
    EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1000);
    EXPECT_FLOAT_EQ(store().getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(store().getBoolForKey("Ad_Gravity_Bottom"));
    // An empty store has no list of cached atlases: no flag is touched.
    for (const auto& write : storeWrites.writes) EXPECT_NE(write.key.rfind("SpineDataFlag_", 0), 0u) << write.key;
}

TEST_F(BookTest, LaunchClearsTheFlagsThePreviousProcessSet) {
    // The names are stored under the numbers 1000 and 1001, and the counter stands at 1002, where
    // no name is stored. The bare prefix checked below is the flag key that an empty name gives.
    store().setIntegerForKey("SpineResetData", 1002);
    store().setStringForKey("1000", "snake.atlas");
    store().setStringForKey("1001", "owl.atlas");
    store().setBoolForKey("SpineDataFlag_snake.atlas", true);
    store().setBoolForKey("SpineDataFlag_owl.atlas", true);
    store().setIntegerForKey("SpineIndex", 3);
    // Forgets the writes of the set-up, so the ones counted below are the launch's own.
    storeWrites.writes.clear();

    launch();

    for (const char* key : {"SpineDataFlag_snake.atlas", "SpineDataFlag_owl.atlas", "SpineDataFlag_"}) {
        // Looks at the writes and not just at the final values: a flag that is absent may read as
        // false too, so only a recorded write shows that the launch cleared it.
        const auto writes = storeWrites.to(key);
        ASSERT_EQ(writes.size(), 1u) << key;
        EXPECT_EQ(writes[0].value, "false") << key;
    }
    EXPECT_FALSE(store().getBoolForKey("SpineDataFlag_snake.atlas"));
    EXPECT_FALSE(store().getBoolForKey("SpineDataFlag_owl.atlas"));
    // Back at its starting value, so the next process begins a new list.
    EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1000);
    EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 1);
}

TEST_F(BookTest, LaunchResetsTheBannerRoomOfTheLastProcess) {
    // Both values differ from what the launch must leave, as if a banner had taken a tenth of the
    // height at the top.
    store().setFloatForKey("Scale_Ratio", 0.9f);
    store().setBoolForKey("Ad_Gravity_Bottom", false);

    launch();
    step();

    EXPECT_FLOAT_EQ(store().getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(store().getBoolForKey("Ad_Gravity_Bottom"));
    // The stored ratio also has to reach the scene on screen, which is why a frame is stepped
    // before this.
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 1.0f);
}

TEST_F(BookTest, LaunchFixesLayoutAndDisplay) {
    // Statistics and frame rate start out wrong on purpose, so the launch has to change them.
    Director::getInstance()->setDisplayStats(true);
    Director::getInstance()->setAnimationInterval(1.0 / 30);

    launch();

    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(I5_Width, 44);
    EXPECT_FLOAT_EQ(BtnScaleY, 0.8f);
    EXPECT_EQ(I5_Height, 0);
    EXPECT_FALSE(Director::getInstance()->isDisplayStats());
    EXPECT_NEAR(Director::getInstance()->getAnimationInterval(), 1.0 / 60, 1e-6);
    EXPECT_EQ(Director::getInstance()->getWinSize(), engine::Size(768, 1024));
}

TEST_F(BookTest, LaunchWithoutAViewInstallsOne) {
    // Without a view the launch must create one and give it the design resolution itself.
    Director::getInstance()->setOpenGLView(nullptr);

    launch();

    engine::GLView* view = Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "AndroidSampleProject");
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(768, 1024));
}

TEST_F(BookTest, LaunchStretchesTheDesignSpaceOverAWideWindow) {
    // Covering this window takes a scale of 1920 / 768 = 2.5 across but only about 1.05 upwards.
    // Layout code must not notice: the design size stays 768 by 1024 for the director and the
    // scene.
    setWindowSize(1920, 1080);

    launch();
    step();

    EXPECT_EQ(Director::getInstance()->getWinSize(), engine::Size(768, 1024));
    EXPECT_EQ(runningScene()->getContentSize(), engine::Size(768, 1024));
}

TEST_F(BookTest, LaunchStartsAnalyticsWithTheTrackingId) {
    launch();

    const auto calls = host->callsOf("setTrackerWithTrackingId");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].role, engine::HostClass::Analytics);
    // The size is asserted before the argument is read. The id itself is not compared, only that
    // it isn't empty.
    ASSERT_EQ(calls[0].args.size(), 1u);
    EXPECT_FALSE(calls[0].args[0].empty());
}

TEST_F(BookTest, LaunchGoesOnWhenTheHostOffersNothing) {
    host->missing = {"call_multilang", "setTrackerWithTrackingId", "hideMore"};

    // Calls the hook directly to see its return value, which must be true although none of these
    // host methods exist. The language is still set, and the splash screen still runs.
    EXPECT_TRUE(app("de").applicationDidFinishLaunching());
    step();

    EXPECT_EQ(LanguageID, 10);
    EXPECT_EQ(runningScreenName(), "SplashScreen");
    EXPECT_TRUE(logs->contains("Failed to find static method of setTrackerWithTrackingId"));
}

TEST_F(BookTest, LaunchLoadsTheLocalisationDictionary) {
    launch();

    ASSERT_NE(towerPositions, nullptr);
    // One entry for each language index from 0 to 54, the same range the launch accepts for a
    // stored choice.
    EXPECT_EQ(towerPositions->objectForKey("Greeting").asVector().size(), 55u);
}

// A repeated native entry must return the existing application object and not build a second one,
// yet each entry logs its own line. Only debug lines tagged "main" are counted, so other log
// output does not matter.
TEST_F(BookTest, NativeEntryLogsAndKeepsOneApplicationObject) {
    engine::Application* first = book::nativeInit();
    engine::Application* second = book::nativeInit();

    EXPECT_NE(dynamic_cast<AppShell*>(first), nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(engine::Application::getInstance(), first);
    std::size_t entryLines = 0;
    for (const auto& line : logs->lines())
        if (line.tag == "main" && line.level == engine::LogLevel::Debug) ++entryLines;
    EXPECT_EQ(entryLines, 2u);
}

TEST_F(BookTest, ContextAttributesAskForColourDepthAndStencil) {
    // Starts from values that differ from every expected one, so each field has to be set by the
    // application.
    engine::Application::setGLContextAttrs({1, 1, 1, 1, 1, 1});

    app().initGLContextAttrs();

    const engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}
