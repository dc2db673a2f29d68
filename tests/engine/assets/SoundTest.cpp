// Sounds, music, voice lines and narration: whole MP3 streams, mono, as long as the manifest says.

#include <gtest/gtest.h>

#include "AssetFolder.h"
#include "Mp3Stream.h"

namespace {

// The encoder adds its start-up delay and pads the last frame.
constexpr double encoderSlack = 0.2;

}  // namespace

// Takes each manifest entry that is an MP3, whatever its kind, so effects, music and narration
// pass through the same checks. The ASSERT lines end the whole test at the first unreadable file
// because the stream is dereferenced right after them; the EXPECT lines let the loop go on and
// report every file that is off.
TEST(Sounds, AreMonoMp3StreamsOfTheirManifestLength) {
    int checked = 0;
    for (const auto& entry : AssetFolder::manifest().entries()) {
        if (!entry.isMp3()) continue;
        const auto bytes = AssetFolder::bytes(entry.file);
        ASSERT_TRUE(Mp3Stream::startsLikeMp3(bytes)) << entry.file;
        const auto stream = Mp3Stream::scan(bytes);
        ASSERT_TRUE(stream.has_value()) << entry.file << ": broken frames";
        EXPECT_TRUE(stream->mono()) << entry.file;
        EXPECT_TRUE(stream->sampleRate() == 22050 || stream->sampleRate() == 44100) << entry.file;
        // Number 0 of an entry is its length in seconds. A stream may run over it by encoderSlack
        // but may not fall short: an entry of 2.89 accepts 2.89 to 3.09.
        const double seconds = entry.number(0);
        EXPECT_GE(stream->seconds(), seconds) << entry.file;
        EXPECT_LE(stream->seconds(), seconds + encoderSlack) << entry.file;
        ++checked;
    }
    // Without this floor an empty manifest would pass, since the loop would check nothing.
    EXPECT_GT(checked, 70);
}

// Looks at the manifest numbers alone; the test above ties those numbers to the real streams.
TEST(Sounds, CuesAndLoopsHaveLengthsThatSuitThem) {
    struct Range {
        const char* kind;
        double shortest, longest;
    };
    const Range ranges[] = {{"sound", 0.2, 2.5}, {"voice", 0.5, 3.0}, {"music", 4.0, 20.0}};
    for (const auto& range : ranges)
        for (const auto& entry : AssetFolder::manifest().ofKind(range.kind)) {
            EXPECT_GE(entry.number(0), range.shortest) << entry.file;
            EXPECT_LE(entry.number(0), range.longest) << entry.file;
        }
    // These two are held to 10 s, well above the 4 s floor of the music range.
    for (const char* loop : {"mainscreenmusic.mp3", "levelscreenmusic.mp3"}) {
        ASSERT_NE(AssetFolder::manifest().find(loop), nullptr) << loop;
        EXPECT_GE(AssetFolder::manifest().find(loop)->number(0), 10.0) << loop;
    }
}

TEST(Narration, ReadsEachPageParagraphOverItsReadingTime) {
    struct Page {
        int characters;
        double seconds;
    };
    // The index is the page number in the file name, so the order of the rows matters.
    const Page pages[] = {{36, 2.89}, {118, 10.76}, {156, 11.47}, {98, 9.88},
                          {72, 6.91}, {114, 10.61}, {153, 15.01}, {69, 6.51}};
    for (int page = 0; page < 8; ++page) {
        const std::string file = "Zuriziradozuz_sound_" + std::to_string(page) + ".mp3";
        const ManifestEntry* entry = AssetFolder::manifest().find(file);
        ASSERT_NE(entry, nullptr) << file;
        EXPECT_EQ(entry->kind, "narration");
        EXPECT_DOUBLE_EQ(entry->number(0), pages[page].seconds) << file;
        EXPECT_EQ(int(entry->field(1).size()), pages[page].characters) << file;
    }
}

TEST(VoiceLines, TheOnesThePagesPlayUnconditionallyExist) {
    for (const char* file : {"Story5_Tap_1.mp3", "Story5_Tap_2.mp3", "Story5_Lipsing.mp3", "Story7_Tap.mp3",
                             "Rebbit_HI.mp3", "Rebbit_Tap.mp3", "Story6_Hugs_Stap_1.mp3", "Story6_Hugs_Stap_3.mp3",
                             "Story3_1_Tap_1.mp3", "Ant_Tap_1.mp3", "Dove_Jump.mp3", "Dove_Random.mp3"}) {
        const ManifestEntry* entry = AssetFolder::manifest().find(file);
        ASSERT_NE(entry, nullptr) << file;
        EXPECT_EQ(entry->kind, "voice") << file;
    }
}

TEST(VoiceLines, SomeAnimationsSpeakAndSomeStaySilentForEachPrefix) {
    for (const std::string prefix :
         {"Story1_", "Story2_1_", "Story3_", "Mainscreen_1_", "Ant_", "Rebbit_", "Dove_", "Story5_", "Story6_"}) {
        int speaking = 0, silent = 0;
        for (const auto& entry : AssetFolder::manifest().entries()) {
            // Searching backwards from position 0 can match only at the start, so this is a
            // starts-with test. "Story3_" therefore also takes in "Story3_1_Tap_1.mp3".
            if (entry.file.rfind(prefix, 0) != 0) continue;
            // Each comparison adds 0 or 1; entries of other kinds count for neither side.
            speaking += entry.kind == "voice";
            silent += entry.kind == "novoice";
        }
        EXPECT_GT(speaking, 0) << prefix;
        EXPECT_GT(silent, 0) << prefix;
    }
}
