/*
 * Tests how a sound's length is read from its headers, from single MPEG frame headers up to whole
 * WAV and MP3 files. The files are built in memory with known frame counts or durations and,
 * because the reader takes a path, written to a temporary folder first. One table checks the
 * length of the sound present, a second sets it beside the length the headers declare, and the
 * last test checks the reason given when nothing can play. The frame duration constants serve both
 * tables.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "TestSounds.h"
#include "engine/audio/MpegFrame.h"
#include "engine/audio/SoundFileInfo.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using test_sounds::Bytes;

// What a frame header gives, for headers built by hand.
struct HeaderCase {
    const char* name;
    // The four bytes as they stand in a file, first byte first.
    std::uint8_t header[4];
    bool valid;
    // Length of the whole frame with its header, which is the distance to the next one. For
    // invalid headers this and the two numbers below are placeholders that are not compared.
    std::size_t frameBytes;
    int samples;
    int sampleRate;
};

class MpegFrameHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(MpegFrameHeader, GivesLengthSamplesAndRate) {
    const HeaderCase& c = GetParam();
    const auto frame = MpegFrame::parse(c.header, 4);
    ASSERT_EQ(frame.has_value(), c.valid);
    // An invalid header gives an empty optional, which must not be dereferenced below.
    if (!c.valid) return;
    EXPECT_EQ(frame->frameBytes(), c.frameBytes);
    EXPECT_EQ(frame->samples(), c.samples);
    EXPECT_EQ(frame->sampleRate(), c.sampleRate);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MpegFrameHeader,
    ::testing::Values(HeaderCase{"Mpeg1Layer3At128k", {0xFF, 0xFB, 0x90, 0x00}, true, 417, 1152, 44100},
                      HeaderCase{"Mpeg1Layer3Padded", {0xFF, 0xFB, 0x92, 0x00}, true, 418, 1152, 44100},
                      HeaderCase{"Mpeg1Layer3At48kHzWithCrc", {0xFF, 0xFA, 0xB4, 0x00}, true, 576, 1152, 48000},
                      HeaderCase{"Mpeg1Layer3At320k32kHz", {0xFF, 0xFB, 0xE8, 0x00}, true, 1440, 1152, 32000},
                      HeaderCase{"Mpeg2Layer3Mono", {0xFF, 0xF3, 0x80, 0xC0}, true, 208, 576, 22050},
                      HeaderCase{"Mpeg25Layer3", {0xFF, 0xE3, 0x48, 0xC0}, true, 288, 576, 8000},
                      HeaderCase{"Mpeg1Layer2", {0xFF, 0xFD, 0x90, 0x00}, true, 522, 1152, 44100},
                      HeaderCase{"Mpeg1Layer1", {0xFF, 0xFF, 0x10, 0x00}, true, 32, 384, 44100},
                      HeaderCase{"BrokenSync", {0xFF, 0x7B, 0x90, 0x00}, false, 0, 0, 0},
                      HeaderCase{"ReservedVersion", {0xFF, 0xEB, 0x90, 0x00}, false, 0, 0, 0},
                      HeaderCase{"ReservedLayer", {0xFF, 0xF9, 0x90, 0x00}, false, 0, 0, 0},
                      HeaderCase{"FreeFormatBitrate", {0xFF, 0xFB, 0x00, 0x00}, false, 0, 0, 0},
                      HeaderCase{"BadBitrate", {0xFF, 0xFB, 0xF0, 0x00}, false, 0, 0, 0},
                      HeaderCase{"ReservedSampleRate", {0xFF, 0xFB, 0x9C, 0x00}, false, 0, 0, 0},
                      HeaderCase{"ReservedEmphasis", {0xFF, 0xFB, 0x90, 0x02}, false, 0, 0, 0}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

Bytes xingFrame() {
    Bytes frame = test_sounds::mpegFrames(test_sounds::kMpeg1Layer3, 1, 417);
    // The tag stands after the 4-byte header and 32 bytes of side information, the place for
    // MPEG-1 stereo. A reader looking elsewhere would count this frame as sound.
    std::memcpy(frame.data() + 4 + 32, "Xing", 4);
    return frame;
}

Bytes id3v1Tag() {
    // An ID3v1 tag is a block of exactly 128 bytes at the end of a file, starting with "TAG".
    Bytes tag = test_sounds::text("TAG");
    tag.resize(128, 0xFF);  // 0xFF bytes must not pass for frames
    return tag;
}

// Durations of whole files, told apart by content.
struct DurationCase {
    const char* name;
    Bytes bytes;
    // 0.0 where the bytes hold nothing that can be played.
    double seconds;
};

class SoundFileDuration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(SoundFileDuration, ReadsTheLengthFromHeaders) {
    TempFolder folder;
    // The name has no extension, so the kind of file can only be told from its content.
    const std::string path = folder.file("sound");
    test_sounds::write(path, GetParam().bytes);
    // The tolerance covers floating-point error only; a single frame too many or too few is off by
    // 0.026 s.
    EXPECT_NEAR(SoundFileInfo::durationSeconds(path), GetParam().seconds, 1e-9);
}

// Seconds in one frame. Both constants come to about 0.02612, since the MPEG-2 frame has half the
// samples at half the rate.
const double kMpeg1Frame = 1152.0 / 44100.0;
const double kMpeg2Frame = 576.0 / 22050.0;

INSTANTIATE_TEST_SUITE_P(
    Table, SoundFileDuration,
    ::
        testing::
            Values(
                DurationCase{"WavMono8Bit", test_sounds::wav(0.5), 0.5},
                DurationCase{"WavStereo16Bit", test_sounds::wav(1.25, {44100, 2, 16}), 1.25},
                DurationCase{"WavWithOddChunkBeforeData", test_sounds::wav(0.75, {}, 0.0, 7), 0.75},
                DurationCase{"WavDataCutShort", test_sounds::wav(1.0, {}, 3.0), 1.0},
                DurationCase{"WavWithoutData",
                             [] {
                                 Bytes bytes = test_sounds::wav(0.5);
                                 // Keeps 12 bytes of RIFF header and 24 of format chunk, so the
                                 // file ends just before its data chunk.
                                 bytes.resize(36);
                                 return bytes;
                             }(),
                             0.0},
                // Compressed: the fact chunk's samples over the rate, not the data over the nominal byte rate.
                DurationCase{"ImaAdpcmWavFactBeforeData", test_sounds::imaAdpcmWav(58480), 7.31},
                DurationCase{"ImaAdpcmWavFactAfterData",
                             test_sounds::imaAdpcmWav(58480, test_sounds::FactChunk::AfterData), 7.31},
                DurationCase{"ImaAdpcmWavWithoutFactUsesTheByteRate",
                             test_sounds::imaAdpcmWav(58480, test_sounds::FactChunk::None), 116 * 256 / 4055.0},
                DurationCase{"Mp3Frames", test_sounds::mpegFrames(test_sounds::kMpeg1Layer3, 38, 417, 3),
                             38 * kMpeg1Frame},
                DurationCase{"Mp3Mpeg2Mono", test_sounds::mpegFrames(test_sounds::kMpeg2Layer3, 50, 208),
                             50 * kMpeg2Frame},
                DurationCase{"Mp3AfterId3v2Tags",
                             test_sounds::joined({test_sounds::id3v2(300), test_sounds::id3v2(20, true),
                                                  test_sounds::mpegFrames(test_sounds::kMpeg1Layer3, 10, 417)}),
                             10 * kMpeg1Frame},
                DurationCase{"Mp3XingFrameIsNotSound",
                             test_sounds::joined(
                                 {xingFrame(), test_sounds::mpegFrames(test_sounds::kMpeg1Layer3, 20, 417)}),
                             20 * kMpeg1Frame},
                DurationCase{"Mp3JunkBetweenFramesAndId3v1AtEnd",
                             test_sounds::joined({test_sounds::mpegFrames(test_sounds::kMpeg1Layer3, 5, 417),
                                                  test_sounds::text("junk\xFF\xFB junk"),
                                                  test_sounds::mpegFrames(test_sounds::kMpeg1Layer3, 7, 417),
                                                  id3v1Tag()}),
                             12 * kMpeg1Frame},
                DurationCase{
                    "Mp3LastFrameCutOff",
                    [] {
                        Bytes bytes = test_sounds::mpegFrames(test_sounds::kMpeg1Layer3, 9, 417);
                        // The ninth frame keeps 317 of its 417 bytes. Its header is intact, but an
                        // incomplete frame is not counted, which leaves eight.
                        bytes.resize(bytes.size() - 100);
                        return bytes;
                    }(),
                    8 * kMpeg1Frame},
                DurationCase{"LoneSyncInText",
                             test_sounds::joined({test_sounds::text("hello "), Bytes{0xFF, 0xFB, 0x90, 0x00},
                                                  test_sounds::text(" world")}),
                             0.0},
                DurationCase{"TextFile", test_sounds::text("not a sound at all\n"), 0.0},
                DurationCase{"EmptyFile", Bytes(), 0.0}),
    [](const ::testing::TestParamInfo<DurationCase>& info) { return info.param.name; });

// An encoder's Info frame saying the file holds `frames` audio frames.
Bytes infoFrame(std::uint32_t frames, bool countFlag = true) {
    Bytes frame = test_sounds::mpegFrames(test_sounds::kMpeg1Layer3, 1, 417);
    std::memcpy(frame.data() + 4 + 32, "Info", 4);
    // The last of the four flag bytes after the tag; its lowest bit says that a frame count
    // follows. The count is written even without the flag, so that row checks that the reader
    // obeys the flag and ignores the number.
    frame[4 + 32 + 7] = countFlag ? 1 : 0;
    // The count is stored highest byte first: 20 becomes 00 00 00 14.
    for (int i = 0; i < 4; ++i) frame[4 + 32 + 8 + i] = static_cast<std::uint8_t>(frames >> (24 - 8 * i));
    return frame;
}

// What a file's headers declare beside what its frames or bytes hold: a file cut short shows
// as less sound than declared.
struct DeclaredCase {
    const char* name;
    Bytes bytes;
    // The first is the sound actually present, the second what the headers promise; declared is 0
    // when they promise nothing.
    double seconds, declared;
};

class SoundFileDeclaredLength : public ::testing::TestWithParam<DeclaredCase> {};

// One reading gives both lengths, so a caller can notice a file cut short by comparing them.
TEST_P(SoundFileDeclaredLength, ReadsWhatTheHeadersPromise) {
    TempFolder folder;
    test_sounds::write(folder.file("sound"), GetParam().bytes);
    const SoundFileInfo::Reading reading = SoundFileInfo::read(folder.file("sound"));
    EXPECT_NEAR(reading.seconds, GetParam().seconds, 1e-9);
    EXPECT_NEAR(reading.declaredSeconds, GetParam().declared, 1e-9);
}

// The Info frame is not sound itself, so 20 frames after it are exactly the 20 declared. Cut in
// half, the file holds 10 frames, about 0.26 s, against 0.52 s declared. The compressed WAV has a
// length from its fact chunk but still declares 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundFileDeclaredLength,
    ::testing::Values(
        DeclaredCase{"Mp3Whole",
                     test_sounds::joined({infoFrame(20), test_sounds::mpegFrames(test_sounds::kMpeg1Layer3, 20, 417)}),
                     20 * kMpeg1Frame, 20 * kMpeg1Frame},
        DeclaredCase{"Mp3CutInHalf",
                     test_sounds::joined({infoFrame(20), test_sounds::mpegFrames(test_sounds::kMpeg1Layer3, 10, 417)}),
                     10 * kMpeg1Frame, 20 * kMpeg1Frame},
        DeclaredCase{
            "Mp3InfoWithoutACount",
            test_sounds::joined({infoFrame(20, false), test_sounds::mpegFrames(test_sounds::kMpeg1Layer3, 10, 417)}),
            10 * kMpeg1Frame, 0.0},
        DeclaredCase{"Mp3WithoutInfo", test_sounds::mpegFrames(test_sounds::kMpeg1Layer3, 10, 417), 10 * kMpeg1Frame,
                     0.0},
        DeclaredCase{"WavWhole", test_sounds::wav(1.0), 1.0, 1.0},
        DeclaredCase{"WavDataCutShort", test_sounds::wav(1.0, {}, 3.0), 1.0, 3.0},
        DeclaredCase{"CompressedWavDeclaresNothing", test_sounds::imaAdpcmWav(58480), 7.31, 0.0}),
    [](const ::testing::TestParamInfo<DeclaredCase>& info) { return info.param.name; });

TEST(SoundFileInfo, MissingFileHasNoLength) {
    // A missing file is reported as a length of zero, the same as a file without sound; only
    // read() tells the two apart by its problem text.
    EXPECT_EQ(SoundFileInfo::durationSeconds("/nonexistent/folder/Other button.mp3"), 0.0);
}

// Why a file has no length, as the audio backends log it.
TEST(SoundFileInfo, SaysWhyNothingCanPlay) {
    TempFolder folder;
    Bytes noData = test_sounds::wav(0.5);
    // Cut before the data chunk, so the file is recognized as a WAV but has nothing to play.
    noData.resize(36);
    const struct {
        const char* name;
        std::optional<Bytes> bytes;  // none: no such file
        const char* problem;
    } cases[] = {
        {"missing.mp3", std::nullopt, "no such file"},
        {"empty.mp3", Bytes(), "the file is empty"},
        {"text.mp3", test_sounds::text("not a sound"), "not a WAV or MP3 sound"},
        {"no data.wav", noData, "the WAV file holds no sound"},
        {"good.wav", test_sounds::wav(0.5), ""},
    };
    for (const auto& c : cases) {
        // Rows without bytes write nothing, so the reader meets a path that does not exist; an
        // empty Bytes writes a file of length zero, which has its own message.
        if (c.bytes) test_sounds::write(folder.file(c.name), *c.bytes);
        const SoundFileInfo::Reading reading = SoundFileInfo::read(folder.file(c.name));
        EXPECT_EQ(reading.problem, c.problem) << c.name;
        // Looks at the first character of the expected text, which is the terminator when there is
        // none: the length must be above zero exactly when no problem is expected.
        EXPECT_EQ(reading.seconds > 0, *c.problem == 0) << c.name;
    }
    // The folder's path does exist, so it needs a message different from the one for a missing
    // file.
    EXPECT_EQ(SoundFileInfo::read(folder.path()).problem, "it is a folder");
}

}  // namespace
}  // namespace engine
