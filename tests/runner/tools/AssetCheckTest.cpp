// The asset check on the generated folder and on a copy with one fault of each kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>
#include <zlib.h>

#include "engine/audio/MpegFrame.h"
#include "engine/base/Base64.h"
#include "host/desktop/AssetCheck.h"
#include "host/desktop/BookStoryBubbles.h"
#include "support/EngineTest.h"
#include "support/FileBytes.h"

namespace {
namespace fs = std::filesystem;
using desktop::AssetCheck;
using desktop::AssetFinding;

std::string readAll(const fs::path& path) { return test_files::readAll(path.string()); }

void writeAll(const fs::path& path, const std::string& text) { test_files::writeAll(path.string(), text); }

// Changes only the first match. The ASSERT ends this helper alone, not its caller, so when the
// text is absent the test is marked failed, the file stays as it was and the calling set-up goes
// on.
void replaceOnce(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = readAll(path);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << path;
    writeAll(path, text.replace(at, from.size(), to));
}

class AssetCheckTest : public testing_support::EngineTest {
protected:
    // The base set-up runs first, and the tear-down undoes the steps in the opposite order.
    void SetUp() override {
        testing_support::EngineTest::SetUp();
        desktop::BookStoryBubbles::install();
    }
    void TearDown() override {
        // The setter is static, so without this reset the installed bubbles would carry over into
        // whichever test runs next in the process.
        AssetCheck::setStoryBubbles(nullptr);
        testing_support::EngineTest::TearDown();
    }

    // A member rather than a constant: check() reads it at each call, so a test can point it at
    // another manifest before calling.
    std::string manifestFile = PB_SOURCE_DIR "/assets/manifest.txt";

    // Runs the report with both streams caught in strings. Each call overwrites out and err, so
    // expectations on one run have to come before the next call.
    int check(const std::string& folder) {
        std::ostringstream outStream, errStream;
        const int status = AssetCheck::report(folder, manifestFile, outStream, errStream);
        out = outStream.str();
        err = errStream.str();
        return status;
    }
    std::string out, err;
};

TEST_F(AssetCheckTest, TheGeneratedFolderPasses) {
    EXPECT_EQ(check(PB_ASSET_DIR), 0) << out << err;
    std::istringstream lines(out);
    std::string only;
    std::getline(lines, only);
    EXPECT_NE(only.find("nothing missing or broken, 0 notes"), std::string::npos) << out;
    // A second line would be a finding, so the summary has to be the whole output.
    EXPECT_FALSE(std::getline(lines, only)) << out;
}

TEST_F(AssetCheckTest, AnUnreadableManifestOrFolderFails) {
    manifestFile = tempDir() + "/none.txt";
    EXPECT_EQ(check(PB_ASSET_DIR), 1);
    EXPECT_NE(err.find("cannot read the asset manifest"), std::string::npos) << err;
    // Back to the real manifest, so that the folder is the only thing wrong in the second call.
    manifestFile = PB_SOURCE_DIR "/assets/manifest.txt";
    EXPECT_EQ(check(tempDir() + "/no-such-folder"), 1);
    EXPECT_NE(err.find("does not exist"), std::string::npos) << err;
}

// Real art with a bubble too small for the pages' paragraphs: the plain bubble in place of
// the tailed one leaves the text of every page from 0 to 6 hanging off it.
TEST_F(AssetCheckTest, ABubbleThatCannotCarryItsParagraphsIsANote) {
    const fs::path folder = fs::path(tempDir()) / "art";
    fs::copy(PB_ASSET_DIR, folder, fs::copy_options::recursive);
    // Common_Popup1.png is already in the copied folder, and without overwrite_existing copy_file
    // would throw instead of replacing it.
    fs::copy_file(folder / "Common_Popup.png", folder / "Common_Popup1.png", fs::copy_options::overwrite_existing);

    EXPECT_EQ(check(folder.string()), 0) << "a note does not fail the check\n" << out;

    const std::string start =
        "\"Common_Popup1.png\": does not carry each page's paragraph on its body (letters at least 12 px inside: "
        "page 0 ";
    const auto at = out.find(start);
    ASSERT_NE(at, std::string::npos) << out;
    // Only this finding's line, up to its line break, so that the page numbers looked for below
    // cannot be met in another finding.
    const std::string line = out.substr(at, out.find('\n', at) - at);
    // Page 0 is already part of the start text. The comma before and the space after the number
    // make the match exact: "page 1" would otherwise also be found in "page 10".
    for (int page = 1; page <= 6; ++page)
        EXPECT_NE(line.find(", page " + std::to_string(page) + " "), std::string::npos) << line;
    EXPECT_EQ(line.find("page 7"), std::string::npos) << "page 7 has a bubble of its own: " << line;
    EXPECT_NE(line.find("); the book draws the rest of the text off the bubble"), std::string::npos) << line;
    EXPECT_NE(out.find("nothing missing or broken, 2 notes"), std::string::npos) << out;
}

// One fault of each kind in a copy of the generated folder; each must come back as its line.
class FaultyFolderTest : public AssetCheckTest {
protected:
    // The check runs once, here, after all the damage is done; the tests only read status, out and
    // err. Both the folder and the manifest are copies, so the faults never reach the files the
    // other tests use.
    void SetUp() override {
        AssetCheckTest::SetUp();
        folder = fs::path(tempDir()) / "art";
        fs::copy(PB_ASSET_DIR, folder, fs::copy_options::recursive);
        breakFiles();
        // The story's text and the dictionary's keys are the manifest's: a copy asks for more.
        const std::string manifest = readAll(manifestFile);
        // The real manifest has to be read before this line, because from here on the member names
        // a file that does not exist until the next line writes it.
        manifestFile = tempDir() + "/manifest.txt";
        writeAll(manifestFile, manifest);
        // The three bytes are the UTF-8 form of U+4E2D, a character the book's font has no glyph
        // for, which gives the glyph finding.
        replaceOnce(manifestFile, "falls asleep.", "falls asleep \xe4\xb8\xad.");
        // Adds Rate to the keys the manifest asks for while the dictionary in the folder stays as
        // it is, so exactly that key is not found.
        replaceOnce(manifestFile, "Share Language Close", "Share Language Close Rate");
        status = check(folder.string());
    }

    void breakFiles() {
        fs::remove(folder / "Flower_0.png");
        writeAll(folder / "img_Cloud.png", "not a picture");
        // A sound picture of the wrong size: it decodes, but is 32x32 where the layout wants
        // 240x120.
        fs::copy_file(folder / "particle_leaf.png", folder / "P4_cloud.png", fs::copy_options::overwrite_existing);
        // The first 100 characters only, so the JSON starts well and breaks off.
        writeAll(folder / "snake.json", readAll(folder / "snake.json").substr(0, 100));
        fs::remove(folder / "Spider.png");
        // Begins like a PNG signature and then goes wrong, unlike img_Cloud.png above, which has
        // nothing of a picture in it.
        writeAll(folder / "Fly.png", "\x89PNG broken");
        // The quotes belong to the search text, so a longer name that merely contains Flying_EB is
        // not touched.
        replaceOnce(folder / "Bee.json", "\"Flying_EB\"", "\"Flying_XX\"");
        fs::remove(folder / "Rabbit.atlas");
        writeAll(folder / "LeafTree.plist", "<plist><dict><key>maxParticles</key>");
        // One removal, two findings: the picture itself is missing, and "Dudad_music 2.plist"
        // cannot find its texture.
        fs::remove(folder / "particle_note.png");
        embedCutPicture(folder / "Golden_Star.plist");
        fs::remove(folder / " Caterpillar_Tap.mp3");
        writeAll(folder / "Spider Tap.mp3", "no sound here");
        fs::remove(folder / "levelscreenmusic.mp3");
        fs::remove(folder / "Zuriziradozuz_sound_3.mp3");
        // Page 7 gets page 0's narration, a readable sound that ends before the 6.51 s its own
        // text takes to read.
        fs::copy_file(folder / "Zuriziradozuz_sound_0.mp3", folder / "Zuriziradozuz_sound_7.mp3",
                      fs::copy_options::overwrite_existing);
        // No overwrite_existing here: this file must not exist in the generated folder, and
        // copy_file throws if it does.
        fs::copy_file(folder / "Ant_Tap_1.mp3", folder / "Ant_Tap_3.mp3");
    }

    // An embedded picture that inflates and has a PNG header, but stops after it.
    static void embedCutPicture(const fs::path& plist) {
        // 33 bytes are the 8 of the PNG signature and the 25 of the IHDR chunk: 4 length, 4 type,
        // 13 data and 4 checksum. The size can be read from them, but no pixel data follows.
        const std::string header = readAll(plist.parent_path() / "particle_star.png").substr(0, 33);
        // compressBound gives the worst-case size, so compress cannot run out of room. packedSize
        // goes in as the capacity and comes back as the bytes really used, which is why only that
        // many are encoded below.
        std::vector<Bytef> packed(compressBound(uLong(header.size())));
        uLongf packedSize = uLongf(packed.size());
        ASSERT_EQ(
            compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(header.data()), uLong(header.size())),
            Z_OK);
        std::string text = readAll(plist);
        const std::string key = "<key>textureImageData</key>";
        // The search starts at the key, so strings of earlier keys are passed over. The 8 is the
        // length of "<string>", which puts start on the first character of the content.
        const auto start = text.find("<string>", text.find(key)) + 8;
        const auto end = text.find("</string>", start);
        writeAll(plist,
                 text.replace(start, end - start,
                              engine::Base64::encode(std::string(packed.begin(), packed.begin() + long(packedSize)))));
    }

    // The line break ties the text to the end of a line, while its beginning is left open. That is
    // how an expected text starting with ", its text's reading time" can match without the
    // measured length before it.
    bool has(const std::string& line) const { return out.find(line + "\n") != std::string::npos; }

    fs::path folder;
    // Stays -1 until SetUp has run the check, a value that neither a pass (0) nor a failure (1)
    // gives.
    int status = -1;
};

TEST_F(FaultyFolderTest, EveryFaultHasItsLine) {
    const char* const expected[] = {
        "\"Flower_0.png\": missing; the book shows an empty node in its place",
        "\"P4_cloud.png\": is 32x32, the layout was made for 240x120; the book draws it at its own size",
        "\"Spider.png\": missing (a page of \"Spider.atlas\"); the book shows an empty node in place of the character",
        "\"Bee.json\": has no animation 'Flying_EB'; the book leaves the character in its pose when it plays "
        "'Flying_EB'",
        "\"Rabbit.atlas\": missing; the book shows an empty node in place of the character",
        "\"particle_note.png\": missing; the book shows an empty node in its place",
        "\" Caterpillar_Tap.mp3\": missing; the book plays silence",
        "\"Spider Tap.mp3\": has no readable length (not a WAV or MP3 the engine reads); the book plays silence",
        "\"levelscreenmusic.mp3\": missing; the book plays no music",
        "\"Zuriziradozuz_sound_3.mp3\": missing; the book reads the page in silence (the text still shows)",
        // The copied narration's length is its MP3's; the page's reading time is the manifest's.
        ", its text's reading time is 6.51 s; the book falls silent before the text's time is up",
        "\"Ant_Tap_3.mp3\": is there, though this animation is meant to be silent (a silent tap); the book plays it",
        "\"BRLNSR_0.ttf\": has no glyph for '\xe4\xb8\xad' (U+4E2D), used by the text of Zuriziradozuz_sound_7.mp3; "
        "the book draws a blank box in its place",
        "\"MultiLanguage.plist\": has no key 'Rate'; the book shows an empty text",
    };
    // EXPECT rather than ASSERT, so one run reports all the lines that are absent.
    for (const char* line : expected) EXPECT_TRUE(has(line)) << "expected: " << line << "\nin:\n" << out;
}

// Files the engine's readers refuse: the line names the file and starts with what is wrong.
TEST_F(FaultyFolderTest, BrokenFilesGiveTheReadersReason) {
    // Only the starts are compared: what follows the bracket is the reader's own wording.
    const char* const starts[] = {
        "\"img_Cloud.png\": does not decode (",
        "\"snake.json\": does not load (",
        "\"Fly.png\": a page of \"Fly.atlas\", does not decode (",
        "\"LeafTree.plist\": does not parse (",
        "\"Dudad_music 2.plist\": texture 'particle_note.png' not found (",
        "\"Golden_Star.plist\": embedded texture does not decode (",
    };
    // The line break put before the output lets its very first line match too, and ties each text
    // to the start of a line.
    for (const char* start : starts)
        EXPECT_NE(("\n" + out).find(std::string("\n") + start), std::string::npos) << start << "\n" << out;
}

TEST_F(FaultyFolderTest, TheSummaryCountsAndTheStatusFails) {
    EXPECT_EQ(status, 1);
    // 8 + 9 + 3 makes 20, as many as the 14 lines and 6 line starts looked for in the two tests
    // above, so an extra or a lost finding shows up here.
    EXPECT_NE(out.find("files, 8 missing, 9 broken, 3 notes\n"), std::string::npos) << out;
}

// Faults the check once told badly or not at all: an atlas that is garbage names no real page,
// a picture libpng finds damaged made libpng print on its own, a sound cut in half played half
// (a voice line and a sound effect).
class CutShortFolderTest : public AssetCheckTest {
protected:
    // Leaves the copy whole and does not run the check; the test does its own damage first.
    void SetUp() override {
        AssetCheckTest::SetUp();
        folder = fs::path(tempDir()) / "art";
        fs::copy(PB_ASSET_DIR, folder, fs::copy_options::recursive);
    }

    // The generated sounds start with the encoder's Info frame, which counts every frame; the
    // copy keeps it and the first half of the frames behind it.
    void cutInHalf(const fs::path& file) {
        const std::string sound = readAll(file);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(sound.data());
        // The Info frame is itself a valid MPEG frame, so its header also tells where the first
        // sound frame begins.
        const auto info = engine::MpegFrame::parse(bytes, sound.size());
        ASSERT_TRUE(info);
        const auto counted = info->infoTagFrames(bytes, sound.size());
        ASSERT_TRUE(counted) << file << " starts with an Info frame that counts its frames";
        std::vector<std::size_t> starts;
        // Walks from header to header, each frame's size giving the next position. A header is 4
        // bytes, so the walk ends when fewer are left.
        for (std::size_t at = info->frameBytes(); at + 4 <= sound.size();) {
            const auto frame = engine::MpegFrame::parse(bytes + at, 4);
            ASSERT_TRUE(frame) << "at " << at;
            starts.push_back(at);
            at += frame->frameBytes();
        }
        // The header's count leaves out the Info frame, as starts does. Equality proves that the
        // walk met every counted frame.
        ASSERT_EQ(starts.size(), *counted);
        ASSERT_GT(starts.size(), 10u);
        // Cuts exactly on a frame boundary. With 100 frames, starts[50] is the first byte dropped:
        // the Info frame and frames 0 to 49 stay, and the header still says 100.
        writeAll(file, sound.substr(0, starts[starts.size() / 2]));
    }

    // The first IDAT chunk's checksum flipped: libpng refuses it with a message of its own.
    static void damageChecksum(const fs::path& file) {
        std::string picture = readAll(file);
        const auto idat = picture.find("IDAT");
        ASSERT_NE(idat, std::string::npos);
        // A chunk's length is the four bytes before its type, highest byte first. The casts to an
        // unsigned byte matter: a negative char would be sign-extended and spoil the higher bits.
        const std::size_t length = std::size_t(std::uint8_t(picture[idat - 4])) << 24 |
                                   std::size_t(std::uint8_t(picture[idat - 3])) << 16 |
                                   std::size_t(std::uint8_t(picture[idat - 2])) << 8 | std::uint8_t(picture[idat - 1]);
        // The data begins 4 bytes after the type's start and the checksum follows it: with a
        // length of 10 that is idat + 14. XOR with a non-zero value is certain to change the byte.
        picture[idat + 4 + length] = char(picture[idat + 4 + length] ^ 0x5a);
        writeAll(file, picture);
    }

    fs::path folder;
};

TEST_F(CutShortFolderTest, NamesTheAtlasNotesTheCutSoundAndKeepsLibpngInItsLine) {
    // An atlas begins with its page's file name, so this text is taken for a page called
    // "garbage".
    writeAll(folder / "Spider.atlas", "garbage\n");
    damageChecksum(folder / "Fly.png");
    cutInHalf(folder / "Ant_Tap_1.mp3");
    cutInHalf(folder / "Spider Tap.mp3");
    ::testing::internal::CaptureStderr();
    check(folder.string());
    // Ends the capture before the first ASSERT, whose early return would otherwise leave stderr
    // redirected. The check's own messages go to its streams, so printed holds only what went past
    // them.
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(out.find("\"garbage\": missing (a page of \"Spider.atlas\"); the book shows an empty node in place of "
                       "the character\n"),
              std::string::npos)
        << out;
    const auto fly = out.find("\"Fly.png\": a page of \"Fly.atlas\", does not decode (");
    ASSERT_NE(fly, std::string::npos) << out;
    // Looks inside the Fly.png line alone, so the library's message must have become that
    // finding's reason.
    EXPECT_NE(out.substr(fly, out.find('\n', fly) - fly).find("IDAT: CRC error"), std::string::npos) << out;
    EXPECT_EQ(printed.find("libpng"), std::string::npos) << printed;
    for (const std::string cut : {"Ant_Tap_1.mp3", "Spider Tap.mp3"}) {
        const auto line = out.find("\"" + cut + "\": ends at ");
        ASSERT_NE(line, std::string::npos) << cut << "\n" << out;
        EXPECT_NE(out.find(", though its header says it lasts ", line), std::string::npos) << out;
        EXPECT_NE(out.find("; the book plays only the first ", line), std::string::npos) << out;
    }
}

}  // namespace
