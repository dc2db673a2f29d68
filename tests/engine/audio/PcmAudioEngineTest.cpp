// The device's audio engine over its mixer, on one thread: the test is the engine's clock and
// the audio thread both, pulling exactly up to the engine's time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "../store/LoggedText.h"
#include "TestSounds.h"
#include "engine/audio/PcmAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {

using test_sounds::Bytes;
constexpr int kRate = PcmMixer::kRate;

// 16-bit mono at 44100 Hz of one constant level.
Bytes tone(double seconds, float level) {
    Bytes samples;
    for (long i = 0; i < std::lround(seconds * kRate); ++i)
        test_sounds::appendLittle(samples, std::uint16_t(std::int16_t(level * 32767)), 2);
    Bytes wav = test_sounds::wav(0, {kRate, 1, 16});
    wav.insert(wav.end(), samples.begin(), samples.end());
    const auto dataBytes = std::uint32_t(samples.size());
    for (int i = 0; i < 4; ++i) wav[40 + std::size_t(i)] = std::uint8_t(dataBytes >> (8 * i));
    return wav;
}

// 16-bit mono at 44100 Hz rising from 0 to `level` over every `period` frames: a sound whose
// every frame tells where in it the mix is.
Bytes ramp(double seconds, float level, int period) {
    Bytes samples;
    for (long i = 0; i < std::lround(seconds * kRate); ++i)
        test_sounds::appendLittle(samples,
                                  std::uint16_t(std::int16_t(level * 32767 * float(i % period) / float(period))), 2);
    Bytes wav = test_sounds::wav(0, {kRate, 1, 16});
    wav.insert(wav.end(), samples.begin(), samples.end());
    const auto dataBytes = std::uint32_t(samples.size());
    for (int i = 0; i < 4; ++i) wav[40 + std::size_t(i)] = std::uint8_t(dataBytes >> (8 * i));
    return wav;
}

class PcmAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        files["quiet.wav"] = tone(0.5, 0.25f);
        files["long.wav"] = tone(30, 0.125f);
        files["music.mp3"] = tone(2, 0.0625f);  // a WAV under an MP3's name, told apart by content
        Bytes cut = test_sounds::wav(1.0);
        cut.resize(30);
        files["cut header.wav"] = cut;
        Log::addSink(logSink);
        changeAssets();
    }
    // New assets: the files that failed are forgotten, in this process, by every engine.
    static void changeAssets() {
        FileUtils* fileUtils = FileUtils::getInstance();
        fileUtils->setSearchPaths(std::vector<std::string>(fileUtils->getSearchPaths()));
    }
    void TearDown() override { Log::removeSink(logSink); }

    // The engine that advance() updates after each frame it pulls.
    std::unique_ptr<PcmAudioEngine> makeEngine() {
        auto made = makeEngine(mixer);
        stepping = made.get();
        return made;
    }
    std::unique_ptr<PcmAudioEngine> makeEngine(PcmMixer& into) {
        return std::make_unique<PcmAudioEngine>(
            into, [this] { return clock; },
            [this](const std::string& path, std::string& problem) -> std::unique_ptr<AssetStream> {
                ++opens[path];
                const auto found = files.find(path);
                if (found == files.end()) {
                    problem = "no such file";
                    return nullptr;
                }
                return std::make_unique<test_sounds::MemoryStream>(found->second);
            });
    }

    // Advances the engine's clock a frame (1/60 s) at a time, pulling the output up to it and then
    // letting the engine update, as a host does.
    std::vector<std::int16_t> advance(double seconds) {
        std::vector<std::int16_t> out;
        const double end = clock + seconds;
        while (clock < end - 1e-9) {
            const auto from = std::llround(clock * kRate);
            clock = std::min(end, clock + 1.0 / 60);
            const auto frames = std::size_t(std::llround(clock * kRate) - from);
            out.resize(out.size() + 2 * frames);
            mixer.pull(out.data() + out.size() - 2 * frames, frames);
            if (stepping) stepping->update();
        }
        return out;
    }

    std::size_t warningsAbout(const std::string& file) const {
        std::size_t count = 0;
        for (const auto& line : logSink->lines())
            count += line.tag == "AudioEngine" && line.text.find("cannot play " + file + ":") != std::string::npos;
        return count;
    }

    std::map<std::string, Bytes> files;
    std::map<std::string, int> opens;  // by path, how often the engine opened it
    double clock = 0;
    PcmMixer mixer;
    PcmAudioEngine* stepping = nullptr;
    std::shared_ptr<MemoryLogSink> logSink = std::make_shared<MemoryLogSink>();
    const std::int16_t quiet = std::int16_t(0.25f * 32767);
};

TEST_F(PcmAudioEngineTest, AnEffectIsHeardFromItsCallForItsLengthAndSaysSo) {
    auto audio = makeEngine();
    advance(1);
    const unsigned id = audio->playEffect("quiet.wav");
    EXPECT_TRUE(audio->isEffectPlaying(id));
    const std::vector<std::int16_t> out = advance(0.49);
    EXPECT_EQ(out[0], quiet);
    EXPECT_EQ(out.back(), quiet);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    EXPECT_EQ(advance(0.02)[2 * 441 - 1], quiet);  // the last frame, at 0.5 s
    EXPECT_FALSE(audio->isEffectPlaying(id));
    EXPECT_EQ(advance(0.1), std::vector<std::int16_t>(2 * 4410, 0));
}

TEST_F(PcmAudioEngineTest, PitchChangesHowLongAnEffectPlays) {
    auto audio = makeEngine();
    const unsigned fast = audio->playEffect("quiet.wav", false, 2.0f);
    const unsigned slow = audio->playEffect("quiet.wav", false, 0.5f);
    advance(0.3);
    EXPECT_FALSE(audio->isEffectPlaying(fast));
    EXPECT_TRUE(audio->isEffectPlaying(slow));
    const std::vector<std::int16_t> out = advance(0.8);
    EXPECT_EQ(out[0], quiet);
    EXPECT_EQ(out.back(), 0);
    EXPECT_FALSE(audio->isEffectPlaying(slow));
}

TEST_F(PcmAudioEngineTest, StopPauseAndVolumesFollowTheEngineClock) {
    auto audio = makeEngine();
    const unsigned a = audio->playEffect("long.wav");
    const unsigned b = audio->playEffect("long.wav", true, 1.0f, 1.0f);  // all right
    audio->playBackgroundMusic("music.mp3", true);
    const std::int16_t effect = std::int16_t(0.125f * 32767), music = std::int16_t(0.0625f * 32767);
    std::vector<std::int16_t> out = advance(0.1);
    EXPECT_EQ(out[0], effect + music);
    EXPECT_EQ(out[1], 2 * effect + music);
    audio->stopEffect(a);
    audio->stopEffect(a);
    audio->stopEffect(4242);
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    out = advance(0.1);
    EXPECT_EQ(out[0], music);
    EXPECT_EQ(out[1], effect + music);
    audio->pauseAllEffects();
    audio->setBackgroundMusicVolume(0);
    EXPECT_TRUE(audio->isEffectPlaying(b));  // paused, not ended
    EXPECT_EQ(advance(0.1), std::vector<std::int16_t>(2 * 4410, 0));
    audio->resumeAllEffects();
    audio->setBackgroundMusicVolume(1);
    audio->setEffectsVolume(0.5f);
    out = advance(2.5);
    EXPECT_NEAR(out[1], effect / 2 + music, 1);
    EXPECT_NEAR(out.back(), effect / 2 + music, 1);  // the music loops
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(advance(0.1), std::vector<std::int16_t>(2 * 4410, 0));
}

struct UnplayableCase {
    const char* name;
    const char* file;
    const char* reason;
};

class PcmUnplayableFile : public PcmAudioEngineTest, public ::testing::WithParamInterface<UnplayableCase> {};

TEST_P(PcmUnplayableFile, PlaysNothingAndLogsOncePerFile) {
    auto audio = makeEngine();
    const unsigned id = audio->playEffect(GetParam().file);
    const unsigned again = audio->playEffect(GetParam().file, true);
    audio->playBackgroundMusic(GetParam().file);
    EXPECT_NE(id, 0u);
    EXPECT_NE(again, id);
    EXPECT_FALSE(audio->isEffectPlaying(id));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(warningsAbout(GetParam().file), 1u);
    EXPECT_TRUE(logSink->contains(std::string("cannot play ") + GetParam().file + ": " + GetParam().reason));
    EXPECT_EQ(advance(0.1), std::vector<std::int16_t>(2 * 4410, 0));
    EXPECT_TRUE(audio->isEffectPlaying(audio->playEffect("long.wav")));
}

INSTANTIATE_TEST_SUITE_P(Table, PcmUnplayableFile,
                         ::testing::Values(UnplayableCase{"Missing", "missing.mp3", "no such file"},
                                           UnplayableCase{"CutHeader", "cut header.wav",
                                                          "the WAV file holds no sound"}),
                         [](const ::testing::TestParamInfo<UnplayableCase>& info) { return info.param.name; });

// A file that failed is remembered for the process: neither the engine nor one that follows it
// opens it again or says it again, whether it was asked for as an effect, a loop or the music,
// until the assets change; then it is read anew, and plays if it was put right.
TEST_F(PcmAudioEngineTest, AFileThatFailedIsNotOpenedAgainUntilTheAssetsChange) {
    files["broken.mp3"] = test_sounds::text("\x01\x02 not a sound \xFF");
    files["narration.mp3"] = Bytes(PcmAudioEngine::kLongestWholeBytes + 1, 0x55);  // streamed, undecodable
    const std::vector<std::string> failing = {"missing.mp3", "broken.mp3", "narration.mp3"};
    const auto askForEach = [&](PcmAudioEngine& audio) {
        for (const std::string& file : failing) {
            EXPECT_FALSE(audio.isEffectPlaying(audio.playEffect(file))) << file;
            audio.playEffect(file, true);
            audio.playBackgroundMusic(file, true);
            EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << file;
        }
    };
    std::map<std::string, int> firstOpens;
    for (int engine = 0; engine < 2; ++engine) {
        auto audio = makeEngine();
        for (int visit = 0; visit < 3; ++visit) {
            askForEach(*audio);
            advance(0.1);
            if (engine == 0 && visit == 0) firstOpens = opens;
        }
        stepping = nullptr;
    }
    EXPECT_EQ(opens, firstOpens);
    for (const std::string& file : failing) {
        EXPECT_GE(firstOpens[file], 1) << file;
        EXPECT_EQ(warningsAbout(file), 1u) << file;
    }

    changeAssets();
    files["broken.mp3"] = tone(0.5, 0.25f);  // put right
    auto audio = makeEngine();
    EXPECT_TRUE(audio->isEffectPlaying(audio->playEffect("broken.mp3")));
    for (const char* file : {"missing.mp3", "narration.mp3"}) {
        for (int ask = 0; ask < 2; ++ask) audio->playEffect(file);
        EXPECT_EQ(warningsAbout(file), 2u) << file;
    }
    for (const std::string& file : failing) EXPECT_GT(opens[file], firstOpens[file]) << file;
    EXPECT_EQ(warningsAbout("broken.mp3"), 1u);
}

TEST_F(PcmAudioEngineTest, WhenEveryVoiceIsBusyTheOldestEffectThatDoesNotLoopYields) {
    auto audio = makeEngine();
    const unsigned looping = audio->playEffect("long.wav", true);
    std::vector<unsigned> ids;
    for (int i = 1; i < PcmMixer::kVoices; ++i) ids.push_back(audio->playEffect("long.wav"));
    const unsigned newest = audio->playEffect("quiet.wav");
    EXPECT_TRUE(audio->isEffectPlaying(looping));
    EXPECT_FALSE(audio->isEffectPlaying(ids.front()));
    EXPECT_TRUE(audio->isEffectPlaying(ids[1]));
    EXPECT_TRUE(audio->isEffectPlaying(newest));

    audio->stopAllEffects();
    std::vector<unsigned> loops;
    for (int i = 0; i < PcmMixer::kVoices; ++i) loops.push_back(audio->playEffect("long.wav", true));
    const unsigned dropped = audio->playEffect("quiet.wav");
    EXPECT_FALSE(audio->isEffectPlaying(dropped));
    EXPECT_TRUE(audio->isEffectPlaying(loops.front()));
    EXPECT_TRUE(logSink->contains("cannot play quiet.wav: every channel is busy with a looping effect"));
}

TEST_F(PcmAudioEngineTest, CommandsThatDoNotFitTheRingWaitAndArriveInOrder) {
    auto audio = makeEngine();
    for (std::size_t i = 0; i < 3 * PcmMixer::kCommandSlots; ++i) audio->setEffectsVolume(i % 2 ? 0.0f : 1.0f);
    audio->setEffectsVolume(0.5f);
    audio->playEffect("quiet.wav");
    std::vector<std::int16_t> out = advance(0.01);  // takes what the ring held
    audio->update();                                // hands over more
    out = advance(0.01);
    audio->update();
    out = advance(0.01);
    audio->update();
    out = advance(0.01);
    EXPECT_NEAR(out[0], quiet / 2, 1);
}

TEST_F(PcmAudioEngineTest, ALongBacklogWithoutPullsKeepsOnlyTheMusicAndTheVolumes) {
    auto audio = makeEngine();
    audio->playBackgroundMusic("music.mp3", true);
    const unsigned effect = audio->playEffect("long.wav", true);
    for (std::size_t i = 0; i < 2 * PcmAudioEngine::kMostWaiting; ++i)
        audio->setBackgroundMusicVolume(i % 2 ? 1.0f : 0.0f);
    audio->setBackgroundMusicVolume(0.5f);
    EXPECT_FALSE(audio->isEffectPlaying(effect));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    for (int i = 0; i < 10; ++i) {
        advance(0.01);
        audio->update();
    }
    EXPECT_NEAR(advance(0.01)[0], std::int16_t(0.0625f * 32767) / 2, 1);
}

TEST_F(PcmAudioEngineTest, TheSameCallsGiveTheSameSamplesAndAnEngineCanFollowAnother) {
    std::vector<std::vector<std::int16_t>> runs;
    for (int run = 0; run < 2; ++run) {
        auto audio = makeEngine();
        audio->playBackgroundMusic("music.mp3", true);
        advance(0.3);
        audio->playEffect("quiet.wav", false, 1.3f, -0.4f, 0.8f);
        std::vector<std::int16_t> heard = advance(0.7);
        runs.push_back(heard);
        stepping = nullptr;
        audio.reset();  // the mixer plays on without the engine's sounds
        EXPECT_EQ(advance(0.1), std::vector<std::int16_t>(2 * 4410, 0));
        clock = 0;
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], std::vector<std::int16_t>(runs[0].size(), 0));
}

// Short effects stay decoded, within a bound: playing more distinct ones than it holds lets the
// least recently used go (and frees them once the mixer is past them), never one still playing,
// and one let go of plays again as before.
TEST_F(PcmAudioEngineTest, KeptSoundsStayWithinTheirBoundLeastRecentlyUsedFirst) {
    constexpr int kFiles = 320;  // 60 KB each: past the bound of 16 MB
    for (int i = 0; i < kFiles; ++i) files["short" + std::to_string(i) + ".wav"] = tone(0.68, 0.0625f);
    files["looping.wav"] = tone(0.5, 0.125f);
    auto audio = makeEngine();
    audio->playEffect("looping.wav", true);
    for (int i = 0; i < kFiles; ++i) {
        audio->playEffect("short" + std::to_string(i) + ".wav", false, 1.0f, 0.0f, 0.1f);
        advance(1.0 / 60);
        EXPECT_LE(audio->keptBytes(), PcmAudioEngine::kMostKeptBytes);
    }
    advance(2);  // every short one has ended; the loop plays on, kept
    EXPECT_EQ(advance(0.1)[0], std::int16_t(0.125f * 32767));
    EXPECT_GT(audio->keptBytes(), PcmAudioEngine::kMostKeptBytes / 2);
    const unsigned again = audio->playEffect("short0.wav");  // let go of long ago: decoded anew
    EXPECT_TRUE(audio->isEffectPlaying(again));
    EXPECT_EQ(advance(0.1)[0], std::int16_t(0.125f * 32767) + std::int16_t(0.0625f * 32767));
    EXPECT_EQ(warningsAbout("short0.wav"), 0u);
}

// The audio thread stalls (a busy phone) for the parameter's seconds while the engine goes on:
// effects start every 0.1 s, a loop is stopped. Within a frame of the first pull after it the
// sound is the engine's present, sample for sample as if the pulls had never stopped: the effects that ended
// during the stall are not played late, the music and the effects still sounding go on from
// where they are now, the stop holds.
class PcmStallTest : public PcmAudioEngineTest, public ::testing::WithParamInterface<double> {
protected:
    static constexpr int kFrameSamples = kRate / 60;
    static constexpr int kStallFrom = 60, kAfter = 120;

    // Frame by frame, pulling one frame after each unless it falls in the stall.
    std::vector<std::int16_t> play(int stallFrames) {
        PcmMixer own;
        auto audio = makeEngine(own);
        std::vector<std::int16_t> heard;
        unsigned loop = 0;
        const int end = kStallFrom + int(std::lround(GetParam() * 60)) + kAfter;
        for (int frame = 1; frame <= end; ++frame) {
            clock = frame / 60.0;
            if (frame == 1) {
                audio->playBackgroundMusic("ramp.wav", true);
                loop = audio->playEffect("long.wav", true);
            }
            const int intoStall = frame - kStallFrom;
            if (intoStall >= 0 && intoStall % 6 == 0 && frame < end - kAfter)
                audio->playEffect("quiet.wav", false, 1.0f, 0.0f, 0.2f);
            if (intoStall == int(std::lround(GetParam() * 30))) audio->stopEffect(loop);
            audio->update();
            if (intoStall >= 0 && intoStall < stallFrames) continue;
            heard.resize(heard.size() + 2 * kFrameSamples);
            own.pull(heard.data() + heard.size() - 2 * kFrameSamples, kFrameSamples);
        }
        audio.reset();
        return heard;
    }
};

TEST_P(PcmStallTest, AfterAStallTheSoundIsTheEnginesPresent) {
    files["ramp.wav"] = ramp(30, 0.125f, 1000);
    const int stallFrames = int(std::lround(GetParam() * 60));
    const std::vector<std::int16_t> steady = play(0);
    const std::vector<std::int16_t> stalled = play(stallFrames);
    ASSERT_EQ(steady.size(), stalled.size() + 2 * std::size_t(stallFrames) * kFrameSamples);
    // After the stall, output frame (kStallFrom - 1) * 735 + k of the stalled run is engine frame
    // (kStallFrom + stall) * 735 + k: the pulls that were missed are never made up.
    const auto resumed = std::size_t((kStallFrom - 1) * kFrameSamples) * 2;
    const auto present = std::size_t((kStallFrom + stallFrames) * kFrameSamples) * 2;
    const std::vector<std::int16_t> heard(stalled.begin() + long(resumed), stalled.end());
    const std::vector<std::int16_t> wanted(steady.begin() + long(present), steady.end());
    ASSERT_EQ(heard.size(), wanted.size() + 2 * kFrameSamples);
    // The music and the loop are decoded as they play: the first frame after the stall finds
    // their streams behind (silence for them); from the next frame on the sound is the present's.
    for (std::size_t i = 2 * kFrameSamples; i < wanted.size(); ++i)
        ASSERT_EQ(heard[i], wanted[i]) << "frame " << i / 2 << " after the stall";
    EXPECT_NE(std::count(wanted.begin(), wanted.end(), wanted[0]), long(wanted.size()));
}

INSTANTIATE_TEST_SUITE_P(Stalls, PcmStallTest, ::testing::Values(2.0, 10.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return std::to_string(int(info.param)) + "Seconds";
                         });

}  // namespace
}  // namespace engine
