// WAV and MP3 bytes to the samples the mixer plays.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "TestSounds.h"
#include "engine/audio/SoundFileDecoder.h"
#include "engine/audio/SoundFileInfo.h"

namespace engine {
namespace {

using test_sounds::appendLittle;
using test_sounds::Bytes;

// A WAV file of one format tag, with `data` as its sample bytes.
Bytes wavWith(std::uint16_t tag, std::uint16_t channels, std::uint16_t bits, const Bytes& data,
              std::uint32_t rate = 22050, bool extensible = false) {
    // The format chunk's body is built first because its size is needed in two headers: 16 bytes
    // in the plain form, 40 in the extensible one.
    Bytes format;
    // The extensible form puts its own marker here and moves the real tag to the start of the
    // sub-format further down.
    appendLittle(format, extensible ? 0xFFFE : tag, 2);
    appendLittle(format, channels, 2);
    appendLittle(format, rate, 4);
    appendLittle(format, rate * channels * bits / 8, 4);
    // Bytes per frame over all channels: four channels of 16 bits make 8.
    appendLittle(format, channels * bits / 8, 2);
    appendLittle(format, bits, 2);
    if (extensible) {
        // Size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of
        // sub-format make 22.
        appendLittle(format, 22, 2);
        appendLittle(format, bits, 2);
        appendLittle(format, 3, 4);  // channel mask
        appendLittle(format, tag, 2);
        format.insert(format.end(), 14, 0);  // the rest of the sub-format's GUID
    }
    Bytes bytes;
    test_sounds::append(bytes, "RIFF");
    // The RIFF size counts what comes after it: 4 bytes for "WAVE", 8 for each of the two chunk
    // headers, and both bodies. A 16-byte format with 2 bytes of data gives 38.
    appendLittle(bytes, std::uint32_t(20 + format.size() + data.size()), 4);
    test_sounds::append(bytes, "WAVEfmt ");
    appendLittle(bytes, std::uint32_t(format.size()), 4);
    bytes.insert(bytes.end(), format.begin(), format.end());
    test_sounds::append(bytes, "data");
    appendLittle(bytes, std::uint32_t(data.size()), 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// Writes each float's bit pattern lowest byte first, independent of the host's byte order: 0.5 is
// 0x3F000000 and becomes 00 00 00 3F.
Bytes floats(std::initializer_list<float> values) {
    Bytes bytes;
    for (float value : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        appendLittle(bytes, bits, 4);
    }
    return bytes;
}

struct WavCase {
    const char* name;
    Bytes file;
    int channels;
    // Interleaved by channel, as the decoder returns them.
    std::vector<std::int16_t> samples;
};

class WavDecoding : public ::testing::TestWithParam<WavCase> {};

// The rate is fixed because every row is built at 22050 Hz; decoding must keep it and leave
// resampling to the mixer.
TEST_P(WavDecoding, GivesSixteenBitSamplesAtTheFilesRate) {
    const DecodedSound decoded = SoundFileDecoder::decode(GetParam().file);
    ASSERT_TRUE(decoded.sound) << decoded.problem;
    EXPECT_EQ(decoded.sound->channels, GetParam().channels);
    EXPECT_EQ(decoded.sound->sampleRate, 22050);
    EXPECT_EQ(decoded.sound->samples, GetParam().samples);
}

// Eight-bit samples are unsigned around 0x80, so 0xFF becomes 127 * 256 and 0x00 becomes -32768.
// Wider integers keep their top 16 bits without rounding: 0x1234FFFF stays 0x1234. Floats are
// scaled by 32767 and rounded after clamping, so 0.5 gives 16383.5 and then 16384, while 2.0 gives
// 32767.
INSTANTIATE_TEST_SUITE_P(
    Table, WavDecoding,
    ::testing::Values(
        WavCase{"UnsignedEightBitMono", wavWith(1, 1, 8, {0x80, 0xFF, 0x00}), 1, {0, 127 * 256, -32768}},
        WavCase{"SixteenBitStereo", wavWith(1, 2, 16, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}), 2,
                {1, -1, -32768, 32767}},
        WavCase{"TwentyFourBitKeepsTheTopBits", wavWith(1, 1, 24, {0xAA, 0x34, 0x12, 0x00, 0x00, 0x80}), 1,
                {0x1234, -32768}},
        WavCase{"ThirtyTwoBitInteger", wavWith(1, 1, 32, {0xFF, 0xFF, 0x34, 0x12}), 1, {0x1234}},
        WavCase{"FloatClampedAtFullScale", wavWith(3, 1, 32, floats({0.5f, -1.0f, 2.0f})), 1, {16384, -32767, 32767}},
        WavCase{"ExtensibleHeaderWrapsPcm", wavWith(1, 1, 16, {0x10, 0x00}, 22050, true), 1, {16}},
        WavCase{"FourChannelsKeepTheFirstTwo", wavWith(1, 4, 16, {1, 0, 2, 0, 3, 0, 4, 0}), 2, {1, 2}},
        WavCase{"OfTwoFormatChunksTheFirstHolds", [] {
                    Bytes file = wavWith(1, 1, 16, {7, 0});
                    const Bytes second = wavWith(1, 2, 8, {});  // its "fmt " chunk, put after the first
                    // Byte 36 is where the first format chunk ends: 12 bytes of RIFF header, 8 of
                    // chunk header and 16 of body. Bytes 12 to 36 of the other file are its format
                    // chunk. The RIFF size is left as it was, so the data chunk now starts beyond
                    // it and must still be found. Read by the second format, the bytes 7, 0 would
                    // be two 8-bit samples instead of one 7.
                    file.insert(file.begin() + 36, second.begin() + 12, second.begin() + 36);
                    return file;
                }(),
                1, {7}},
        WavCase{"CutShortKeepsTheWholeFramesPresent", [] {
                    Bytes file = wavWith(1, 2, 16, {1, 0, 2, 0, 3, 0, 4, 0});
                    // Five of the eight data bytes stay: one whole 4-byte frame and one stray
                    // byte, which must be dropped. The data chunk's header still promises eight.
                    file.resize(file.size() - 3);
                    return file;
                }(), 2, {1, 2}}),
    [](const ::testing::TestParamInfo<WavCase>& info) { return info.param.name; });

struct Unplayable {
    const char* name;
    Bytes file;
    // Compared word for word, so rewording a message in the decoder means changing it here too.
    const char* problem;
};

class UndecodableFile : public ::testing::TestWithParam<Unplayable> {};

TEST_P(UndecodableFile, GivesNoSoundAndSaysWhy) {
    const DecodedSound decoded = SoundFileDecoder::decode(GetParam().file);
    EXPECT_FALSE(decoded.sound);
    EXPECT_EQ(decoded.problem, GetParam().problem);
}

// Each row should fail for one reason only. The 64-bit float row, for example, holds two 32-bit
// zeros, which make one whole 64-bit sample, so it is refused for its sample size and not for
// lacking data.
INSTANTIATE_TEST_SUITE_P(
    Table, UndecodableFile,
    ::testing::Values(
        Unplayable{"Empty", {}, "the file is empty"},
        Unplayable{"Text", test_sounds::text("not a sound at all"), "not a WAV or MP3 sound"},
        Unplayable{"WavWithoutData", wavWith(1, 1, 16, {}), "the WAV file holds no sound"},
        Unplayable{
            "WavWithoutFormat",
            test_sounds::joined(
                {test_sounds::text("RIFF"), {16, 0, 0, 0}, test_sounds::text("WAVEdata"), {4, 0, 0, 0}, {1, 2, 3, 4}}),
            "the WAV file has no format chunk"},
        Unplayable{"ImaAdpcm", test_sounds::imaAdpcmWav(1000), "the WAV file's encoding is not plain PCM"},
        Unplayable{"NoChannels", wavWith(1, 0, 16, {0, 0}), "the WAV file's channels do not fit its frames"},
        // What other players accept and this engine refuses, on every host alike.
        Unplayable{"TwelveBit", wavWith(1, 1, 12, {0, 0, 0, 0}),
                   "the WAV file's sample size is not 8, 16, 24 or 32 bits"},
        Unplayable{"ZeroBit", wavWith(1, 1, 0, {0, 0}), "the WAV file's sample size is not 8, 16, 24 or 32 bits"},
        Unplayable{"FourGigahertz", wavWith(1, 1, 16, {0, 0}, 4000000000u),
                   "the WAV file's sample rate is out of range"},
        Unplayable{"SixtyFourBitFloat", wavWith(3, 1, 64, floats({0, 0})),
                   "the WAV file's float samples are not 32-bit"}),
    [](const ::testing::TestParamInfo<Unplayable>& info) { return info.param.name; });

// A file that cannot be opened gives an empty result instead of an error, so callers have to check
// for that.
Bytes assetBytes(const char* name) {
    std::ifstream in(std::string(PB_ASSET_DIR) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Root mean square on the 16-bit scale: a sound of constant 3000 gives 3000. An empty sound gives
// 0, which avoids dividing by zero.
double loudness(const PcmSound& sound) {
    double sum = 0;
    for (std::int16_t sample : sound.samples) sum += double(sample) * sample;
    return sound.samples.empty() ? 0 : std::sqrt(sum / double(sound.samples.size()));
}

TEST(Mp3Decoding, AnEncodedSoundDecodesToItsLengthWithSound) {
    const Bytes file = assetBytes("Zuriziradozuz_sound_0.mp3");
    ASSERT_FALSE(file.empty());
    const DecodedSound decoded = SoundFileDecoder::decode(file);
    ASSERT_TRUE(decoded.sound) << decoded.problem;
    // The frame headers' length counts the encoder's delay and padding, which the decoder drops
    // by the encoder's Info frame: what is left is the narration's own 2.89 s.
    EXPECT_NEAR(decoded.sound->seconds(), 2.89, 0.001);
    // Accepts 2.89 to 2.99 s: the length from the frame headers may exceed the decoded one by the
    // delay and padding, but not fall short of it.
    EXPECT_NEAR(SoundFileInfo::mp3DurationSeconds(file), 2.89 + 0.05, 0.05);
    // Rules out a result of the right length that is only silence.
    EXPECT_GT(loudness(*decoded.sound), 300);
}

TEST(Mp3Decoding, AStreamThatBreaksOffPlaysWhatCameBefore) {
    const Bytes file = assetBytes("Zuriziradozuz_sound_0.mp3");
    const DecodedSound whole = SoundFileDecoder::decode(file);
    ASSERT_TRUE(whole.sound);
    // Half of the bytes, wherever that falls, so the cut may go through the middle of a frame.
    Bytes cut(file.begin(), file.begin() + long(file.size() / 2));
    // A run of 0xFF looks like the start of a frame header again and again but never makes a valid
    // one, so the decoder has to give up on it and keep what it has.
    cut.insert(cut.end(), 3000, 0xFF);  // garbage where the rest was
    const DecodedSound half = SoundFileDecoder::decode(cut);
    ASSERT_TRUE(half.sound) << half.problem;
    EXPECT_EQ(half.sound->sampleRate, whole.sound->sampleRate);
    // The bounds are wide because half of the bytes need not hold exactly half of the playing
    // time.
    EXPECT_GT(half.sound->seconds(), 0.3 * whole.sound->seconds());
    EXPECT_LT(half.sound->seconds(), 0.7 * whole.sound->seconds());
}

}  // namespace
}  // namespace engine
