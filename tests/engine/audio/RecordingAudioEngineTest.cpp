/*
 * Tests an audio engine that logs each call and works out what is playing from the files' lengths
 * and a clock. The fixture writes two real sound files into a temporary folder and points the path
 * resolver there, so tests use bare file names. Time moves only when a test advances the built-in
 * clock or changes one it has injected, which keeps the results independent of real time. The
 * resolver and the installed engine are static state shared by the whole program, so the tests
 * that change them put them back.
 */
#include <gtest/gtest.h>

#include "TestSounds.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

class RecordingAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        test_sounds::write(folder.file("half second.wav"), test_sounds::wav(0.5));
        // 77 frames of 1152 samples at 44100 Hz last 2.011 s, a little more than the name says.
        // That is why the file still plays after 2.0 s and has ended at 2.02 s.
        test_sounds::write(folder.file("two seconds.mp3"), test_sounds::mpegFrames(test_sounds::kMpeg1Layer3, 77, 417));
        const std::string root = folder.path();
        // The lambda holds its own copy of the folder's path, because it is called long after
        // SetUp has returned.
        AudioEngine::setPathResolver([root](const std::string& file) { return root + "/" + file; });
    }
    // The resolver outlives the fixture, so it is removed here; a later test that expects
    // unchanged names would otherwise get paths into this test's folder.
    void TearDown() override { AudioEngine::setPathResolver(nullptr); }

    TempFolder folder;
    RecordingAudioEngine audio;
};

// The missing file uses up id 2, so a caller can treat its id like any other and the next effect
// gets 3.
TEST_F(RecordingAudioEngineTest, IdsStartAtOneAndIncreaseAlsoForMissingFiles) {
    EXPECT_EQ(audio.playEffect("half second.wav"), 1u);
    EXPECT_EQ(audio.playEffect("missing.mp3"), 2u);
    EXPECT_EQ(audio.playEffect("half second.wav", true), 3u);
}

// Neither file named here exists in the folder and id 99 was never given out, yet each call must
// be recorded: the log shows what was asked for, not what had an effect.
TEST_F(RecordingAudioEngineTest, RecordsEveryCallWithItsArguments) {
    const unsigned id = audio.playEffect("Other button.mp3", true, 1.5f, -0.25f, 0.8f);
    audio.stopEffect(id);
    audio.stopEffect(99);
    audio.stopAllEffects();
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.setEffectsVolume(0.4f);
    audio.playBackgroundMusic("theme.mp3", true);
    audio.stopBackgroundMusic(true);
    audio.setBackgroundMusicVolume(0.6f);

    const auto& calls = audio.calls();
    ASSERT_EQ(calls.size(), 10u);
    const char* ops[] = {"playEffect",          "stopEffect",
                         "stopEffect",          "stopAllEffects",
                         "pauseAllEffects",     "resumeAllEffects",
                         "setEffectsVolume",    "playBackgroundMusic",
                         "stopBackgroundMusic", "setBackgroundMusicVolume"};
    // The index is printed on failure, since the same operation can appear twice in a row.
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].op, ops[i]) << i;
    EXPECT_EQ(calls[0].file, "Other button.mp3");  // as the book wrote it, not resolved
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[0].pitch, 1.5f);
    EXPECT_EQ(calls[0].pan, -0.25f);
    EXPECT_EQ(calls[0].gain, 0.8f);
    EXPECT_EQ(calls[0].id, id);
    EXPECT_EQ(calls[1].id, id);
    EXPECT_EQ(calls[2].id, 99u);
    EXPECT_EQ(calls[6].value, 0.4f);
    EXPECT_EQ(calls[7].file, "theme.mp3");
    EXPECT_TRUE(calls[7].loop);
    EXPECT_TRUE(calls[8].releaseData);
    EXPECT_EQ(calls[9].value, 0.6f);

    audio.clearCalls();
    EXPECT_TRUE(audio.calls().empty());
}

// Play state along a script of steps on the built-in clock.
struct PlayStep {
    enum Action { Advance, Pause, Resume, Stop, StopAll, Update } action;
    // Read only for Advance; the other actions take no time and carry 0.0.
    double seconds;
    // What isEffectPlaying must answer right after this step, before the next one runs.
    bool playingAfter;
};

struct PlayScript {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits without spaces.
    const char* name;
    const char* file;
    bool loop;
    std::vector<PlayStep> steps;
};

// The base fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RecordingPlayState : public RecordingAudioEngineTest, public ::testing::WithParamInterface<PlayScript> {};

// One effect is started before the first step and its state is asked after every step, so a
// failure names the step where the simulation went wrong.
TEST_P(RecordingPlayState, FollowsTheFilesLength) {
    const PlayScript& script = GetParam();
    const unsigned id = audio.playEffect(script.file, script.loop);
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
        const PlayStep& step = script.steps[i];
        switch (step.action) {
            case PlayStep::Advance: audio.advance(step.seconds); break;
            case PlayStep::Pause: audio.pauseAllEffects(); break;
            case PlayStep::Resume: audio.resumeAllEffects(); break;
            case PlayStep::Stop: audio.stopEffect(id); break;
            case PlayStep::StopAll: audio.stopAllEffects(); break;
            case PlayStep::Update: audio.update(); break;
        }
        EXPECT_EQ(audio.isEffectPlaying(id), step.playingAfter) << "after step " << i;
    }
}

// Only time spent unpaused counts towards the 0.5 s. With a pause after 0.3 s, the 10 s that
// follow add nothing; 0.19 s more makes 0.49 and still plays, and another 0.02 makes 0.51 and ends
// it. In the row with two pauses, a second pause that moved the pause point would count the 1.0 s
// between them and end the effect too early. A resume after a stop must not bring the effect back.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordingPlayState,
    ::testing::Values(
        PlayScript{"WavPlaysForItsLength",
                   "half second.wav",
                   false,
                   {{PlayStep::Advance, 0.0, true}, {PlayStep::Advance, 0.49, true}, {PlayStep::Advance, 0.02, false}}},
        PlayScript{"Mp3PlaysForItsLength",
                   "two seconds.mp3",
                   false,
                   {{PlayStep::Advance, 2.0, true}, {PlayStep::Advance, 0.02, false}}},
        PlayScript{"MissingFileNeverPlays", "missing.wav", false, {{PlayStep::Advance, 0.0, false}}},
        PlayScript{"MissingFileNeverPlaysEvenLooping", "missing.wav", true, {{PlayStep::Advance, 0.0, false}}},
        PlayScript{"PausedTimeDoesNotCount",
                   "half second.wav",
                   false,
                   {{PlayStep::Advance, 0.3, true},
                    {PlayStep::Pause, 0.0, true},
                    {PlayStep::Advance, 10.0, true},
                    {PlayStep::Resume, 0.0, true},
                    {PlayStep::Advance, 0.19, true},
                    {PlayStep::Advance, 0.02, false}}},
        PlayScript{"PauseTwiceKeepsTheFirstPausePoint",
                   "half second.wav",
                   false,
                   {{PlayStep::Advance, 0.3, true},
                    {PlayStep::Pause, 0.0, true},
                    {PlayStep::Advance, 1.0, true},
                    {PlayStep::Pause, 0.0, true},
                    {PlayStep::Resume, 0.0, true},
                    {PlayStep::Advance, 0.19, true},
                    {PlayStep::Advance, 0.02, false}}},
        PlayScript{
            "StopEndsIt", "half second.wav", false, {{PlayStep::Stop, 0.0, false}, {PlayStep::Resume, 0.0, false}}},
        PlayScript{"StopAllEndsIt", "half second.wav", true, {{PlayStep::StopAll, 0.0, false}}},
        PlayScript{"StopAfterTheEndIsHarmless",
                   "half second.wav",
                   false,
                   {{PlayStep::Advance, 1.0, false}, {PlayStep::Update, 0.0, false}, {PlayStep::Stop, 0.0, false}}},
        PlayScript{"LoopingPlaysUntilStopped",
                   "half second.wav",
                   true,
                   {{PlayStep::Advance, 100.0, true}, {PlayStep::Update, 0.0, true}, {PlayStep::Stop, 0.0, false}}}),
    [](const ::testing::TestParamInfo<PlayScript>& info) { return info.param.name; });

// Both effects play the same file, so only the id can tell them apart. The ids 12345 and 0 belong
// to no effect, and stopping them must leave the second one playing.
TEST_F(RecordingAudioEngineTest, StoppingOneEffectLeavesTheOthers) {
    const unsigned first = audio.playEffect("half second.wav");
    const unsigned second = audio.playEffect("half second.wav");
    audio.stopEffect(first);
    audio.stopEffect(12345);
    audio.stopEffect(0);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_TRUE(audio.isEffectPlaying(second));
}

// Pausing holds only the effects that exist at that moment. This one starts afterwards, so 0.6 s
// runs past its 0.5 s and it ends; had it started paused, it would still count as playing.
TEST_F(RecordingAudioEngineTest, AnEffectStartedWhilePausedPlays) {
    audio.pauseAllEffects();
    const unsigned id = audio.playEffect("half second.wav");
    audio.advance(0.6);
    EXPECT_FALSE(audio.isEffectPlaying(id));
}

TEST_F(RecordingAudioEngineTest, UsesAnInjectedClock) {
    double seconds = 100.0;
    // The clock reads the local variable by reference, so assigning to it moves the engine's time.
    // The effect starts at 100.0 and 100.51 is just past its end.
    audio.setClock([&seconds] { return seconds; });
    const unsigned id = audio.playEffect("half second.wav");
    audio.advance(5.0);  // the built-in counter is not the clock now
    EXPECT_TRUE(audio.isEffectPlaying(id));
    seconds = 100.51;
    EXPECT_FALSE(audio.isEffectPlaying(id));
}

// The getters answer with the value limited to 0..1, while the log keeps the argument: 2.0 is kept
// as 1.0 but recorded as 2.0.
TEST_F(RecordingAudioEngineTest, VolumesAreClampedAndRecordedAsGiven) {
    const float given[] = {0.5f, 2.0f, -1.0f, 0.0f, 1.0f};
    const float kept[] = {0.5f, 1.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < std::size(given); ++i) {
        audio.setEffectsVolume(given[i]);
        audio.setBackgroundMusicVolume(given[i]);
        EXPECT_EQ(audio.getEffectsVolume(), kept[i]);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), kept[i]);
        // The last call is the one for the music volume; both setters were given the same value.
        EXPECT_EQ(audio.calls().back().value, given[i]);
    }
}

TEST_F(RecordingAudioEngineTest, MusicPlaysForItsLengthOrUntilStopped) {
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("two seconds.mp3");
    audio.advance(1.9);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // 1.9 + 0.2 = 2.1 s in all, past the file's 2.011 s.
    audio.advance(0.2);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("half second.wav", true);
    audio.advance(30.0);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseAllEffects();  // effects only
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // Asking for a loop does not make a missing file count as playing.
    audio.playBackgroundMusic("missing.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(AudioEngineInstance, DefaultsToRecordingAndCanBeReplaced) {
    // Drops whatever engine is installed, so the next getInstance() has to provide the default one
    // regardless of which tests ran before.
    AudioEngine::install(nullptr);
    AudioEngine* first = AudioEngine::getInstance();
    ASSERT_NE(dynamic_cast<RecordingAudioEngine*>(first), nullptr);
    EXPECT_EQ(AudioEngine::getInstance(), first);

    auto custom = std::make_shared<RecordingAudioEngine>();
    AudioEngine::install(custom);
    EXPECT_EQ(AudioEngine::getInstance(), custom.get());

    AudioEngine::install(nullptr);
    auto* restored = dynamic_cast<RecordingAudioEngine*>(AudioEngine::getInstance());
    ASSERT_NE(restored, nullptr);
    // The test still holds the custom engine, so its address cannot have been reused and different
    // pointers really mean different engines.
    EXPECT_NE(restored, custom.get());
    EXPECT_TRUE(restored->calls().empty());
}

TEST(AudioEngineInstance, ResolvesPathsThroughTheResolver) {
    // Depends on no resolver being set at this point, in which case a name comes back unchanged.
    // Setting nullptr below returns to that state.
    EXPECT_EQ(AudioEngine::resolvePath("Other button.mp3"), "Other button.mp3");
    AudioEngine::setPathResolver([](const std::string& file) { return "/assets/" + file; });
    EXPECT_EQ(AudioEngine::resolvePath("Other button.mp3"), "/assets/Other button.mp3");
    AudioEngine::setPathResolver(nullptr);
    EXPECT_EQ(AudioEngine::resolvePath("Other button.mp3"), "Other button.mp3");
}

// A long run keeps the latest calls only; a host that traces them keeps none.
TEST_F(RecordingAudioEngineTest, KeepsABoundedHistoryOfCalls) {
    // Each call carries its own number as the volume, which is recorded unclamped and so
    // identifies the call. Ten calls more than the limit push out numbers 0 to 9, leaving 10 at
    // the front.
    for (std::size_t i = 0; i < RecordingAudioEngine::kDefaultHistory + 10; ++i) audio.setEffectsVolume(float(i));
    ASSERT_EQ(audio.calls().size(), RecordingAudioEngine::kDefaultHistory);
    EXPECT_EQ(audio.calls().front().value, 10.0f);
    EXPECT_EQ(audio.calls().back().value, float(RecordingAudioEngine::kDefaultHistory + 9));

    // Lowering the limit trims the existing log at once from the old end: of the numbers up to
    // kDefaultHistory + 9, the last three stay.
    audio.setHistoryLimit(3);
    ASSERT_EQ(audio.calls().size(), 3u);
    EXPECT_EQ(audio.calls().front().value, float(RecordingAudioEngine::kDefaultHistory + 7));

    audio.setHistoryLimit(0);
    const unsigned id = audio.playEffect("half second.wav", true);
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_TRUE(audio.isEffectPlaying(id));  // what plays is still simulated
}

}  // namespace
}  // namespace engine
