// The mixer the device's audio thread pulls, driven by hand-made commands on one thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/audio/PcmMixer.h"

namespace engine {
namespace {

using Kind = MixerCommand::Kind;

// Every sample of every channel gets the same value, so an output sample shows directly which
// gains were applied. The conversion cuts off the fraction: 0.25 gives 0.25 * 32767 = 8191.75,
// stored as 8191.
PcmSound constant(float level, long frames, int channels = 1, int rate = PcmMixer::kRate) {
    PcmSound sound;
    sound.channels = channels;
    sound.sampleRate = rate;
    sound.samples.assign(std::size_t(frames * channels), std::int16_t(level * 32767));
    return sound;
}

// The command carries a pointer to the sound, not a copy, so each test keeps the sound alive until
// its last pull. The step is source frames per output frame at kRate: a sound at half that rate
// gets 0.5.
MixerCommand play(const PcmSound& sound, std::int64_t at, std::uint16_t voice = 0, unsigned id = 1) {
    MixerCommand command;
    command.kind = Kind::Play;
    command.sound = &sound;
    command.at = at;
    command.voice = voice;
    command.id = id;
    command.step = double(sound.sampleRate) / PcmMixer::kRate;
    return command;
}

MixerCommand make(Kind kind, std::int64_t at, float value = 0) {
    MixerCommand command;
    command.kind = kind;
    command.at = at;
    command.value = value;
    return command;
}

class PcmMixerTest : public ::testing::Test {
protected:
    // The next `frames` frames, pulled in pieces of `piece` frames.
    std::vector<std::int16_t> pull(std::size_t frames, std::size_t piece = 441) {
        // Filled with a value other than zero, so a frame the mixer leaves unwritten shows up as
        // sound instead of passing for silence.
        std::vector<std::int16_t> out(2 * frames, 12345);
        // The last piece is cut to what is left: 4000 frames in pieces of 441 are nine full pulls
        // and one of 31. Offsets are doubled because the output is interleaved stereo.
        for (std::size_t at = 0; at < frames; at += piece) mixer.pull(&out[2 * at], std::min(piece, frames - at));
        return out;
    }
    // The assertion sits in a helper, so a refused command fails the test but returns only from
    // here; the test body runs on.
    void submit(const MixerCommand& command) { ASSERT_TRUE(mixer.submit(command)); }

    // Gives a frame index, not a sample index: sound in either channel counts, and -1 means
    // silence throughout.
    static long firstSound(const std::vector<std::int16_t>& stereo, long from = 0) {
        for (std::size_t i = std::size_t(from) * 2; i < stereo.size(); ++i)
            if (stereo[i] != 0) return long(i / 2);
        return -1;
    }
    static long lastSound(const std::vector<std::int16_t>& stereo) {
        // The index is unsigned, so it is compared before it is decremented; the loop then visits
        // sample 0 and stops without wrapping.
        for (std::size_t i = stereo.size(); i-- > 0;)
            if (stereo[i] != 0) return long(i / 2);
        return -1;
    }

    PcmMixer mixer;
    PcmSound quarter = constant(0.25f, 1000);
    // Converted just as constant() does it, to 8191, so tests can compare unscaled output exactly.
    const std::int16_t quarterLevel = std::int16_t(0.25f * 32767);
};

// Wherever the pulls fall, a command takes effect at its own frame.
class PcmMixerPieces : public PcmMixerTest, public ::testing::WithParamInterface<std::size_t> {};

// With pieces of 1000 the volume change falls on the border between two pulls and the start falls
// inside one; with 1 every frame is a pull of its own, and with 5000 a single pull covers all.
// Half of 8191 is no whole number, hence the tolerance of 1.
TEST_P(PcmMixerPieces, CommandsTakeEffectAtTheirFrame) {
    submit(play(quarter, 1500));
    submit(make(Kind::EffectsVolume, 2000, 0.5f));
    const std::vector<std::int16_t> out = pull(4000, GetParam());
    EXPECT_EQ(firstSound(out), 1500);
    EXPECT_EQ(out[2 * 1500], quarterLevel);
    EXPECT_EQ(out[2 * 1999 + 1], quarterLevel);
    EXPECT_NEAR(out[2 * 2000], quarterLevel / 2, 1);
    EXPECT_EQ(lastSound(out), 2499);  // 1000 frames from 1500
}

INSTANTIATE_TEST_SUITE_P(Table, PcmMixerPieces, ::testing::Values(1, 7, 256, 441, 1000, 5000));

// A stop has to match both voice and id. The stale one names voice 0 with id 99 at frame 100, so
// frame 150 must still hold both sounds, 2 * 8191. The matching one at 200 leaves only voice 1 at
// frame 250.
TEST_F(PcmMixerTest, StopByIdEndsOnlyThatSoundAndAStaleIdIsHarmless) {
    const PcmSound longSound = constant(0.25f, 10000);
    submit(play(longSound, 0, 0, 7));
    submit(play(longSound, 0, 1, 8));
    MixerCommand stale = make(Kind::Stop, 100);
    stale.voice = 0;
    stale.id = 99;
    submit(stale);
    MixerCommand stop = make(Kind::Stop, 200);
    stop.voice = 0;
    stop.id = 7;
    submit(stop);
    const std::vector<std::int16_t> out = pull(300);
    EXPECT_EQ(out[2 * 150], 2 * quarterLevel);
    EXPECT_EQ(out[2 * 250], quarterLevel);
}

TEST_F(PcmMixerTest, PausedEffectsKeepTheirPlaceAndMusicPlaysOn) {
    const PcmSound music = constant(0.125f, 100000);
    submit(play(quarter, 0));
    MixerCommand tune = play(music, 0);
    tune.kind = Kind::PlayMusic;
    submit(tune);
    submit(make(Kind::PauseAll, 400));
    submit(make(Kind::ResumeAll, 1400));
    const std::vector<std::int16_t> out = pull(3000);
    const std::int16_t musicLevel = std::int16_t(0.125f * 32767);
    EXPECT_EQ(out[2 * 399], quarterLevel + musicLevel);
    EXPECT_EQ(out[2 * 400], musicLevel);
    EXPECT_EQ(out[2 * 1400], quarterLevel + musicLevel);
    EXPECT_EQ(out[2 * 1999], quarterLevel + musicLevel);  // 400 before the pause, 600 after
    EXPECT_EQ(out[2 * 2000], musicLevel);
}

// The looping voice gives 0.5 of the level on the left and 0.5 * 0.5 = 0.25 on the right. The fast
// one is heard on the right only and uses up its 1000 frames in 500, so frame 499 still has it and
// frame 500 does not.
TEST_F(PcmMixerTest, PanGainPitchAndLoopShapeEachVoice) {
    MixerCommand left = play(quarter, 0, 0);
    left.right = 0.5f;
    left.gain = 0.5f;
    left.loop = true;
    submit(left);
    MixerCommand fast = play(quarter, 0, 1, 2);
    fast.step = 2;  // twice the pitch: half as long
    fast.left = 0;
    submit(fast);
    const std::vector<std::int16_t> out = pull(3000);
    EXPECT_NEAR(out[0], quarterLevel / 2, 1);
    EXPECT_NEAR(out[1], quarterLevel / 4 + quarterLevel, 1);
    EXPECT_NEAR(out[2 * 499 + 1], quarterLevel / 4 + quarterLevel, 1);
    EXPECT_NEAR(out[2 * 500 + 1], quarterLevel / 4, 1);
    EXPECT_NEAR(out[2 * 2999], quarterLevel / 2, 1);  // the loop goes on
}

TEST_F(PcmMixerTest, ASoundAtAnotherRateIsResampled) {
    // At half the mixer's rate the step is 0.5, so 1000 source frames fill 2000 output frames and
    // the last one heard is 1999.
    const PcmSound slow = constant(0.25f, 1000, 2, PcmMixer::kRate / 2);
    submit(play(slow, 0));
    const std::vector<std::int16_t> out = pull(3000);
    EXPECT_EQ(lastSound(out), 1999);
}

// A new output at another rate (a route change to a 48 kHz device) goes on where the old one
// left off: a playing sound lasts as long in time, and commands keep their engine times.
TEST_F(PcmMixerTest, AnOutputAtAnotherRateGoesOnWhereTheOldOneLeftOff) {
    const PcmSound second = constant(0.25f, PcmMixer::kRate);  // one second at 44.1 kHz
    submit(play(second, 0));
    std::vector<std::int16_t> before(2 * 4410);
    mixer.pull(before.data(), 4410);                               // 0.1 s at 44.1 kHz
    // Command times count frames at kRate whatever the output's rate. This one is due at frame
    // 11025, which is 6615 frames or 0.15 s after the 4410 already pulled: 7200 frames at 48 kHz.
    submit(make(Kind::EffectsVolume, PcmMixer::kRate / 4, 0.5f));  // at 0.25 s
    std::vector<std::int16_t> after(2 * 48000);
    mixer.pull(after.data(), 48000, 48000);  // on at 48 kHz
    const std::int16_t full = std::int16_t(0.25f * 32767), half = std::int16_t(0.25f * 32767 * 0.5f);
    EXPECT_EQ(before.back(), full);
    EXPECT_EQ(after[0], full);
    EXPECT_EQ(after[2 * (7200 - 1)], full);  // 0.15 s into the new output, the volume changes
    EXPECT_NEAR(after[2 * 7200], half, 1);
    EXPECT_NEAR(lastSound(after), 43200 - 1, 1);  // and the sound ends after 0.9 s more (within a step)
}

TEST_F(PcmMixerTest, ALateCommandTakesEffectAtOnceAndLaterOnesKeepTheirSpacing) {
    // Moves the mixer to frame 5000, so both commands below are already late. The first starts at
    // once and the second keeps its distance of 300 frames, so frame 299 is the last one heard. If
    // both took effect at once, nothing would be heard.
    pull(5000);
    submit(play(quarter, 1000));
    submit(make(Kind::EffectsVolume, 1300, 0));
    const std::vector<std::int16_t> out = pull(2000);
    EXPECT_EQ(firstSound(out), 0);
    EXPECT_EQ(lastSound(out), 299);
}

TEST_F(PcmMixerTest, ACommandFarAheadOfTheOutputTakesEffectAtOnce) {
    submit(play(quarter, 10 * PcmMixer::kRate));
    EXPECT_EQ(firstSound(pull(100)), 0);
}

TEST_F(PcmMixerTest, TheLoudestMixNeverReachesFullScale) {
    std::vector<PcmSound> loud;
    // All sounds are in place before play() takes their addresses, since a growing vector may move
    // its elements.
    for (int i = 0; i < PcmMixer::kVoices; ++i) loud.push_back(constant(i % 2 ? 1.0f : -1.0f, 20000, 2));
    // The even entries are the negative ones, so eight voices at full scale add up with the same
    // sign from the first frame. The voices after them start 17 frames apart with alternating
    // signs, which keeps changing the sum.
    for (int i = 0; i < 8; ++i) submit(play(loud[std::size_t(2 * i)], 0, std::uint16_t(i), unsigned(i + 1)));
    for (int i = 8; i < PcmMixer::kVoices; ++i)
        submit(play(loud[std::size_t(i)], 4410 + 17 * i, std::uint16_t(i), unsigned(i + 1)));
    const std::vector<std::int16_t> out = pull(30000);
    // Compares magnitudes as int, so a negative peak counts as much as a positive one and even
    // -32768 has an absolute value.
    const auto peak = *std::max_element(out.begin(), out.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
    // The lower bound makes sure the mix is held near the ceiling and not simply turned far down.
    EXPECT_GT(std::abs(peak), 30000);
    EXPECT_LE(std::abs(peak), int(PeakLimiter::kCeiling * 32767) + 1);
    // A second after the loud voices end, quiet sound passes unchanged again.
    pull(PcmMixer::kRate);
    // Starts 100 frames into the next pull, so frame 150 lies inside the sound. The exact
    // comparison requires the limiter's gain to be fully back at 1.
    submit(play(quarter, 30000 + PcmMixer::kRate + 100, 0, 100));
    EXPECT_EQ(pull(200)[2 * 150], quarterLevel);
}

}  // namespace
}  // namespace engine
