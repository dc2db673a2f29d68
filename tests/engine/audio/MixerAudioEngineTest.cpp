// The SDL_mixer backend on SDL's dummy audio driver, which consumes sound at the real rate
// without a device. Effects that must still be playing during a test are 30 s long.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <stdlib.h>
#include <vector>

#include "../store/LoggedText.h"
#include "TestSounds.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/base/Log.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Each test starts with a folder of freshly written good and broken sounds, a path resolver that
// turns bare names into paths there, and its own log sink. The test then creates and opens its own
// engine, and judges it by the ids it returns, by SDL_mixer's global channel state and by the
// captured log lines. The engine is a local of the test body, so it is gone before TearDown takes
// the resolver away.
class MixerAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        // SDL reads this variable when audio is initialised, so it has to be set before a test
        // calls open(). The final 1 overwrites a value that is already there.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        test_sounds::write(folder.file("long.wav"), test_sounds::wav(30.0));
        test_sounds::write(folder.file("short.wav"), test_sounds::wav(0.1));
        test_sounds::write(folder.file("long.mp3"), test_sounds::mpegFrames(test_sounds::kMpeg1Layer3, 1200, 417));
        test_sounds::write(folder.file("truncated data.wav"), test_sounds::wav(1.0, {}, 20.0));
        Bytes cut = test_sounds::wav(1.0);
        // A plain WAV header takes 44 bytes, with the format chunk's data at bytes 20 to 35.
        // Thirty bytes therefore end inside that chunk, before any samples.
        cut.resize(30);
        test_sounds::write(folder.file("truncated header.wav"), cut);
        test_sounds::write(folder.file("text.mp3"), test_sounds::text("not a sound"));
        const std::string root = folder.path();
        // The resolver is static and outlives this call, so it captures its own copy of the
        // folder's path.
        AudioEngine::setPathResolver([root](const std::string& file) { return root + "/" + file; });
        Log::addSink(logSink);
    }
    // The sink and the resolver are process-wide. Left in place, they would carry this test's log
    // and its folder over into whatever runs next.
    void TearDown() override {
        Log::removeSink(logSink);
        AudioEngine::setPathResolver(nullptr);
    }

    // Matches the name anywhere in the line, so a warning that gives the full resolved path counts
    // too. Each comparison adds 0 or 1.
    std::size_t warningsAbout(const std::string& file) const {
        std::size_t count = 0;
        for (const auto& line : logSink->lines()) {
            count += line.level == LogLevel::Warning && line.tag == "AudioEngine" &&
                     line.text.find(file) != std::string::npos;
        }
        return count;
    }

    using Bytes = test_sounds::Bytes;
    TempFolder folder;
    // Shared because removeSink() needs the same pointer that addSink() got. It is new for each
    // test, so counts start at zero.
    std::shared_ptr<MemoryLogSink> logSink = std::make_shared<MemoryLogSink>();
};

TEST_F(MixerAudioEngineTest, PlaysStopsPausesAndResumes) {
    MixerAudioEngine audio;
    ASSERT_TRUE(audio.open());
    const unsigned wav = audio.playEffect("long.wav");
    const unsigned mp3 = audio.playEffect("long.mp3", false, 1.3f, -0.5f, 0.7f);
    EXPECT_TRUE(audio.isEffectPlaying(wav));
    EXPECT_TRUE(audio.isEffectPlaying(mp3));
    audio.pauseAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(wav));  // paused, not ended
    // With -1, Mix_Paused returns how many channels are paused: here the WAV's and the MP3's.
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio.stopEffect(wav);
    EXPECT_FALSE(audio.isEffectPlaying(wav));
    EXPECT_TRUE(audio.isEffectPlaying(mp3));
    // Stopping an id a second time, or one that was never given out, must do nothing and log
    // nothing; the empty log at the end checks the latter.
    audio.stopEffect(wav);
    audio.stopEffect(4242);
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(mp3));
    EXPECT_TRUE(logSink->lines().empty());
}

// A play that fails still uses up an id, so a caller can store the result without checking it.
TEST_F(MixerAudioEngineTest, IdsAreNonZeroAndIncreaseAlsoWhenNothingPlays) {
    MixerAudioEngine audio;
    ASSERT_TRUE(audio.open());
    const unsigned first = audio.playEffect("missing.mp3");
    const unsigned second = audio.playEffect("long.wav");
    EXPECT_NE(first, 0u);
    EXPECT_GT(second, first);
}

// `name` becomes the end of the test's name, where gtest accepts no spaces or dots, so it is kept
// apart from `file`.
struct UnplayableFile {
    const char* name;
    const char* file;
};

class MixerUnplayableFile : public MixerAudioEngineTest, public ::testing::WithParamInterface<UnplayableFile> {};

TEST_P(MixerUnplayableFile, PlaysNothingAndLogsOncePerFile) {
    MixerAudioEngine audio;
    ASSERT_TRUE(audio.open());
    const unsigned id = audio.playEffect(GetParam().file);
    // Asking again as a loop must not count as a new failure: both calls together give one
    // warning.
    const unsigned again = audio.playEffect(GetParam().file, true);
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(audio.isEffectPlaying(id));
    EXPECT_FALSE(audio.isEffectPlaying(again));
    EXPECT_EQ(warningsAbout(GetParam().file), 1u);
    audio.stopEffect(id);
    // The failed plays must leave the engine able to play a good file.
    EXPECT_TRUE(audio.isEffectPlaying(audio.playEffect("long.wav")));
}

INSTANTIATE_TEST_SUITE_P(Table, MixerUnplayableFile,
                         ::testing::Values(UnplayableFile{"Missing", "missing.mp3"},
                                           UnplayableFile{"TruncatedHeader", "truncated header.wav"},
                                           UnplayableFile{"NotASound", "text.mp3"}),
                         [](const ::testing::TestParamInfo<UnplayableFile>& info) { return info.param.name; });

// Whether such a file loads is left to the decoder, so only what holds either way is checked: a
// usable id, silence after the stop and at most one warning.
TEST_F(MixerAudioEngineTest, TruncatedDataPlaysWhatIsThereOrNothingWithoutHarm) {
    MixerAudioEngine audio;
    ASSERT_TRUE(audio.open());
    const unsigned id = audio.playEffect("truncated data.wav");
    EXPECT_NE(id, 0u);
    audio.stopEffect(id);
    EXPECT_FALSE(audio.isEffectPlaying(id));
    EXPECT_LE(warningsAbout("truncated data.wav"), 1u);
}

// The ids come back in starting order, so ids[0] is the oldest effect and the first to yield.
std::vector<unsigned> fillChannels(MixerAudioEngine& audio, const char* file, bool loop) {
    std::vector<unsigned> ids;
    for (int i = 0; i < MixerAudioEngine::kChannels; ++i) ids.push_back(audio.playEffect(file, loop));
    return ids;
}

TEST_F(MixerAudioEngineTest, WhenAllChannelsAreBusyTheOldestEffectYields) {
    MixerAudioEngine audio;
    ASSERT_TRUE(audio.open());
    const std::vector<unsigned> ids = fillChannels(audio, "long.wav", false);
    for (unsigned id : ids) EXPECT_TRUE(audio.isEffectPlaying(id)) << id;

    const unsigned newest = audio.playEffect("long.wav");
    EXPECT_TRUE(audio.isEffectPlaying(newest));
    EXPECT_FALSE(audio.isEffectPlaying(ids[0]));
    for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_TRUE(audio.isEffectPlaying(ids[i])) << i;

    // The yielded id is stale: stopping it must not stop the sound now on its channel.
    audio.stopEffect(ids[0]);
    EXPECT_TRUE(audio.isEffectPlaying(newest));

    const unsigned next = audio.playEffect("long.wav");
    EXPECT_TRUE(audio.isEffectPlaying(next));
    // Age decides, not channel number: ids[1] goes next, while the newest effect stays although it
    // took over the place of ids[0].
    EXPECT_FALSE(audio.isEffectPlaying(ids[1]));
    EXPECT_TRUE(audio.isEffectPlaying(newest));
}

TEST_F(MixerAudioEngineTest, LoopingEffectsKeepTheirChannels) {
    MixerAudioEngine audio;
    ASSERT_TRUE(audio.open());
    const unsigned looping = audio.playEffect("short.wav", true);
    std::vector<unsigned> others;
    // Counts from 1 because the loop already holds a channel. The loop is also the oldest effect,
    // so going by age alone would end it instead of others[0].
    for (int i = 1; i < MixerAudioEngine::kChannels; ++i) others.push_back(audio.playEffect("long.wav"));
    const unsigned newest = audio.playEffect("long.wav");
    EXPECT_TRUE(audio.isEffectPlaying(looping));
    EXPECT_FALSE(audio.isEffectPlaying(others[0]));
    EXPECT_TRUE(audio.isEffectPlaying(newest));
}

TEST_F(MixerAudioEngineTest, WhenEveryChannelLoopsTheNewEffectIsDropped) {
    MixerAudioEngine audio;
    ASSERT_TRUE(audio.open());
    const std::vector<unsigned> ids = fillChannels(audio, "short.wav", true);
    // The dropped effect still gets a nonzero id, which simply never plays, and the drop is logged
    // under its file name.
    const unsigned dropped = audio.playEffect("long.wav");
    EXPECT_NE(dropped, 0u);
    EXPECT_FALSE(audio.isEffectPlaying(dropped));
    for (unsigned id : ids) EXPECT_TRUE(audio.isEffectPlaying(id)) << id;
    EXPECT_EQ(warningsAbout("long.wav"), 1u);
}

TEST_F(MixerAudioEngineTest, EffectsVolumeTimesGainSetsEachChannel) {
    MixerAudioEngine audio;
    ASSERT_TRUE(audio.open());
    audio.playEffect("long.wav", true, 1.0f, 0.0f, 1.0f);  // channel 0
    audio.playEffect("long.wav", true, 1.0f, 0.0f, 0.5f);  // channel 1
    // A volume of -1 only reads the channel's setting. MIX_MAX_VOLUME is 128, so the gains 1.0 and
    // 0.5 give 128 and 64.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 2);
    // Channels already playing are rescaled from their own gains: 128 * 0.5 * 1.0 = 64 and 128 *
    // 0.5 * 0.5 = 32.
    audio.setEffectsVolume(0.5f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 4);
    audio.playEffect("long.wav", true, 1.0f, 0.0f, 1.0f);  // channel 2, a later effect
    EXPECT_EQ(Mix_Volume(2, -1), MIX_MAX_VOLUME / 2);
    // Volumes above 1 are clamped, so 3.0 reads back as 1.0.
    audio.setEffectsVolume(3.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
}

TEST_F(MixerAudioEngineTest, UpdateFreesFinishedChannelsWithoutTouchingPlayingOnes) {
    MixerAudioEngine audio;
    ASSERT_TRUE(audio.open());
    const unsigned playing = audio.playEffect("long.wav");
    const unsigned stopped = audio.playEffect("long.wav");
    // Halts the second effect's channel directly through SDL_mixer, so the engine gets no
    // stopEffect() call and has to find out for itself.
    Mix_HaltChannel(1);  // ends as if it had played out
    audio.update();
    EXPECT_TRUE(audio.isEffectPlaying(playing));
    EXPECT_FALSE(audio.isEffectPlaying(stopped));
}

TEST_F(MixerAudioEngineTest, MusicPlaysStopsAndIsKeptForTheNextPlay) {
    MixerAudioEngine audio;
    ASSERT_TRUE(audio.open());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("long.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("long.wav");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Starts a second track while the first still plays; no stop is needed in between.
    audio.playBackgroundMusic("long.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.25f);
    // Set while no music plays, the volume still reaches SDL_mixer: 128 * 0.25 = 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    EXPECT_TRUE(logSink->lines().empty());
}

TEST_F(MixerAudioEngineTest, MissingMusicPlaysNothingAndLogsOnce) {
    MixerAudioEngine audio;
    ASSERT_TRUE(audio.open());
    audio.playBackgroundMusic("long.wav", true);
    audio.playBackgroundMusic("missing music.mp3", true);
    // A request that fails still ends the track that was playing.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("missing music.mp3", true);
    EXPECT_EQ(warningsAbout("missing music.mp3"), 1u);
}

TEST_F(MixerAudioEngineTest, WithoutADeviceNothingPlaysAndItSaysSoOnce) {
    // Replaces the driver chosen in SetUp, so that open() fails.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MixerAudioEngine audio;
    EXPECT_FALSE(audio.open());
    EXPECT_FALSE(audio.open());
    // The driver is valid again from here on, yet the calls below still play nothing: an engine
    // whose open() failed does not retry by itself.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(countLoggedText(*logSink, "audio device"), 1u);
    const unsigned id = audio.playEffect("long.wav");
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(audio.isEffectPlaying(id));
    // Every call from here to the end must be harmless without a device.
    audio.stopEffect(id);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.setEffectsVolume(0.5f);
    audio.playBackgroundMusic("long.wav", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.update();
}

TEST_F(MixerAudioEngineTest, CanBeOpenedAgainAfterAnotherEngineClosed) {
    {
        // SDL_mixer's device and channels are global to the process. This engine is destroyed with
        // an effect still playing, and must leave them so that the next one can open and play.
        MixerAudioEngine first;
        ASSERT_TRUE(first.open());
        first.playEffect("long.wav");
    }
    MixerAudioEngine second;
    ASSERT_TRUE(second.open());
    EXPECT_TRUE(second.isEffectPlaying(second.playEffect("long.wav")));
}

}  // namespace
}  // namespace engine
