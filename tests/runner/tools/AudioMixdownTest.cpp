// The headless mixdown on its own: the device's engine pulled on a clock the test steps frame by
// frame, tones of a known level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ToneFile.h"
#include "host/runner/AudioMixdown.h"
#include "support/EngineTest.h"

namespace tools_test {
namespace {
using runner::AudioMixdown;

class AudioMixdownTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tone = tempDir() + "/tone.wav";
        writeToneFile(tone, 1.0, 0.5);
        mixdown = std::make_unique<AudioMixdown>([this] { return clock; }, true);
    }

    // Frame by frame up to `seconds`, each frame ending with the host's update.
    void runUntil(double seconds) {
        while (clock + 1e-9 < seconds) {
            clock = std::min(seconds, clock + 1.0 / 60);
            mixdown->update();
        }
    }

    // Left and right level of the mix at a time, from the samples so far.
    std::pair<float, float> at(double seconds) {
        const std::vector<std::int16_t>& mix = mixdown->samples();
        const auto frame = std::size_t(seconds * AudioMixdown::kRate);
        if (frame * 2 + 1 >= mix.size()) return {NAN, NAN};
        return {mix[frame * 2] / 32767.0f, mix[frame * 2 + 1] / 32767.0f};
    }
    void expectLevel(double seconds, float left, float right) {
        const auto [l, r] = at(seconds);
        EXPECT_NEAR(l, left, 1e-3) << "left at " << seconds << " s";
        EXPECT_NEAR(r, right, 1e-3) << "right at " << seconds << " s";
    }

    double clock = 0;
    std::string tone;
    std::unique_ptr<AudioMixdown> mixdown;
};

TEST_F(AudioMixdownTest, StopByIdEndsThatSoundOnly) {
    runUntil(0.5);
    const unsigned stopped = mixdown->playEffect(tone, true, 1, 0, 1);
    mixdown->playEffect(tone, true, 1, 0, 0.5f);
    runUntil(1.25);
    mixdown->stopEffect(stopped);
    mixdown->stopEffect(stopped + 100);  // an unknown id changes nothing
    runUntil(2);
    expectLevel(0.25, 0, 0);
    expectLevel(1.0, 0.75, 0.75);
    expectLevel(1.5, 0.25, 0.25);
    expectLevel(1.99, 0.25, 0.25);
}

TEST_F(AudioMixdownTest, VolumesGainAndPanScaleEachSide) {
    mixdown->setEffectsVolume(0.5f);
    mixdown->playEffect(tone, true, 1, 1, 0.5f);   // all right
    mixdown->playEffect(tone, true, 1, -0.5f, 1);  // left, right at half
    runUntil(0.5);
    mixdown->setEffectsVolume(2);  // the engine keeps it to 1
    runUntil(1);
    expectLevel(0.25, 0.25, 0.125 + 0.125);
    expectLevel(0.75, 0.5, 0.25 + 0.25);
}

TEST_F(AudioMixdownTest, PausedTimeDoesNotCountAndLoopsGoOn) {
    mixdown->playEffect(tone, false, 1, 0, 1);
    runUntil(0.5);
    mixdown->pauseAllEffects();
    runUntil(2);
    mixdown->resumeAllEffects();
    runUntil(2.6);
    expectLevel(0.25, 0.5, 0.5);
    expectLevel(1.0, 0, 0);
    expectLevel(2.25, 0.5, 0.5);
    expectLevel(2.55, 0, 0);  // half a second before and half after the pause: its second is over
}

TEST_F(AudioMixdownTest, MusicFollowsItsOwnVolumeAndIsReplaced) {
    const std::string quiet = tempDir() + "/quiet.wav";
    writeToneFile(quiet, 1.0, 0.25);
    mixdown->playBackgroundMusic(tone, true);
    runUntil(1.5);
    mixdown->setBackgroundMusicVolume(0);
    runUntil(2);
    mixdown->setBackgroundMusicVolume(1);
    mixdown->pauseAllEffects();  // effects only
    runUntil(2.5);
    mixdown->playBackgroundMusic(quiet, false);
    runUntil(4);
    expectLevel(1.25, 0.5, 0.5);
    expectLevel(1.75, 0, 0);
    expectLevel(2.25, 0.5, 0.5);
    expectLevel(3.0, 0.25, 0.25);
    expectLevel(3.75, 0, 0);
    runUntil(4.5);
    mixdown->stopBackgroundMusic(false);
    runUntil(5);
    EXPECT_EQ(mixdown->samples().size(), std::size_t(5 * AudioMixdown::kRate * 2));
}

TEST_F(AudioMixdownTest, PitchPlaysFasterAndMissingFilesAreSilent) {
    mixdown->playEffect(tone, false, 2, 0, 1);
    mixdown->playEffect(tempDir() + "/none.wav", true, 1, 0, 1);
    runUntil(1);
    expectLevel(0.45, 0.5, 0.5);
    expectLevel(0.55, 0, 0);
}

TEST_F(AudioMixdownTest, WritesTheMixAsSixteenBitStereo) {
    mixdown->playEffect(tone, true, 1, 1, 1);
    runUntil(0.5);
    std::string reason;
    ASSERT_TRUE(mixdown->write(tempDir() + "/mix.wav", reason)) << reason;
    const std::vector<std::int16_t> samples = readMix(tempDir() + "/mix.wav");
    ASSERT_EQ(samples.size(), std::size_t(AudioMixdown::kRate));
    EXPECT_EQ(samples[100], 0);
    EXPECT_NEAR(samples[101], 16383, 2);
    EXPECT_FALSE(mixdown->write(tempDir() + "/no/such/folder/mix.wav", reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace tools_test
