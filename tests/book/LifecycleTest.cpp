// Leaving and regaining the screen: the director pauses, the sound goes and comes back as
// the reader's switches say.
#include <gtest/gtest.h>

#include <algorithm>

#include "AppGlobals.h"
#include "AppShell.h"
#include "BookTest.h"
#include "engine/core/Director.h"

namespace {
// Pairs the two switch globals, 1 for on and 0 for off, with the volumes expected once the app is
// back in the foreground.
struct SwitchCase {
    const char* name;
    int music;
    int effects;
    float musicVolumeAfter;
    float effectsVolumeAfter;
};

const SwitchCase kSwitchCases[] = {
    {"BothOn", 1, 1, 1.0f, 1.0f},
    {"MusicOff", 0, 1, 0.0f, 1.0f},
    {"EffectsOff", 1, 0, 1.0f, 0.0f},
    {"BothOff", 0, 0, 0.0f, 0.0f},
};

class LifecycleTest : public BookTest, public ::testing::WithParamInterface<SwitchCase> {};

// Keeps the operation names in call order and drops their arguments, so a test can count one
// operation with std::count.
std::vector<std::string> opsOf(const engine::RecordingAudioEngine& audio) {
    std::vector<std::string> ops;
    for (const auto& call : audio.calls()) ops.push_back(call.op);
    return ops;
}
}  // namespace

TEST_P(LifecycleTest, BackgroundSilencesAndForegroundRestoresWhatIsSwitchedOn) {
    const SwitchCase& c = GetParam();
    launch();
    step();
    // Set after the launch and one frame, so the volumes checked at the end have to follow these
    // values and not those the app started with.
    music = c.music;
    effects = c.effects;

    app().applicationDidEnterBackground();
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    // Both volumes must reach zero in every row first; otherwise a 1.0 after the return could be a
    // volume that was never touched.
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);

    app().applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.musicVolumeAfter);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.effectsVolumeAfter);
}

INSTANTIATE_TEST_SUITE_P(Switches, LifecycleTest, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookTest, BackgroundPausesEffectsAndLeavesTheMusicPlaying) {
    launch();
    audio->playBackgroundMusic("music.mp3", true);
    // Drops the calls made by the launch and the music start, so the counts below cover the round
    // trip alone.
    audio->clearCalls();

    app().applicationDidEnterBackground();
    app().applicationWillEnterForeground();

    const std::vector<std::string> ops = opsOf(*audio);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "pauseAllEffects"), 1);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "resumeAllEffects"), 1);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "stopBackgroundMusic"), 0);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "pauseBackgroundMusic"), 0);
}

TEST_F(BookTest, NothingRunsWhileInTheBackground) {
    launch();
    step();
    app().applicationDidEnterBackground();

    // Twice the 60 frames that are enough after the return, so a director that kept running would
    // have left the splash screen by now.
    step(120);
    EXPECT_EQ(runningScreenName(), "SplashScreen");

    app().applicationWillEnterForeground();
    step(60);
    EXPECT_EQ(runningScreenName(), "Mainscreen");
}
