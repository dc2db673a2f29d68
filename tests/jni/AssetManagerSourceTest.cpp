// The app's packed assets as the device reads them: the NDK asset manager (this machine's
// stand-in over a zip archive laid out as an app's package) behind the engine's file layer.
// A file comes out whole; a missing entry, a folder, a damaged entry or an entry of the wrong
// kind gives the one line and the empty node a folder gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <zip.h>

#include "ArchiveAssetManager.h"
#include "AssetManagerSource.h"
#include "engine/audio/PcmAudioEngine.h"
#include "engine/audio/PcmMixer.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Sprite.h"
#include "engine/plist/PropertyList.h"
#include "support/EngineTest.h"
#include "support/FileBytes.h"

namespace {

struct Entry {
    std::string name;  // in the archive; a name ending with '/' is a folder
    std::string bytes;
    bool stored = false;  // kept as it is rather than deflated
};

// A small PNG: signature, then an IHDR chunk of 2 x 3 (enough for the size the scene reads).
std::string pngHeader() {
    return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03\x08\x06\0\0\0", 29) + "rest";
}

class AssetManagerSourceTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        engine::FileUtils::getInstance()->setAssetSource(nullptr);
        EngineTest::TearDown();
    }

    // Writes the archive and reads the book's files from it from now on.
    std::shared_ptr<AssetManagerSource> useArchive(const std::vector<Entry>& entries,
                                                   const std::function<void(std::string&)>& damage = nullptr) {
        const std::string path = tempDir() + "/app.apk";
        write(path, entries);
        if (damage) {
            std::string bytes = test_files::readAll(path);
            damage(bytes);
            test_files::writeAll(path, bytes);
        }
        auto source = std::make_shared<AssetManagerSource>(ArchiveAssetManager_open(path.c_str()));
        engine::FileUtils::getInstance()->setAssetSource(source);
        engine::FileUtils::getInstance()->setSearchPaths({""});
        return source;
    }

    std::vector<std::string> warnings() const {
        std::vector<std::string> lines;
        for (const auto& line : logs->lines())
            if (line.level >= engine::LogLevel::Warning) lines.push_back(line.tag + ": " + line.text);
        return lines;
    }

private:
    static void write(const std::string& path, const std::vector<Entry>& entries) {
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(archive, nullptr);
        for (const Entry& entry : entries) {
            if (entry.name.back() == '/') {
                zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
                continue;
            }
            zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
            const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
            ASSERT_GE(index, 0) << entry.name;
            if (entry.stored) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        ASSERT_EQ(zip_close(archive), 0);
    }
};

TEST_F(AssetManagerSourceTest, AFileComesOutWholeUnderItsPlaceInThePackage) {
    std::string big(300000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
    auto source = useArchive({{"assets/Sounds/Wind.mp3", big},
                              {"assets/Leaf.png", pngHeader(), true},
                              {"assets/Empty.plist", ""},
                              {"lib/other.so", "not an asset"}});
    engine::FileUtils* files = engine::FileUtils::getInstance();

    EXPECT_EQ(files->fullPathForFilename("Sounds/Wind.mp3"), "assets/Sounds/Wind.mp3");
    EXPECT_EQ(files->fullPathForFilename("assets/Leaf.png"), "assets/Leaf.png");  // a full name comes back
    EXPECT_EQ(files->fullPathForFilename("../lib/other.so"), "");
    struct Case {
        const char* file;
        std::string bytes;
    };
    for (const Case& c : {Case{"Sounds/Wind.mp3", big}, Case{"Leaf.png", pngHeader()}, Case{"Empty.plist", ""}}) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(files->readFile(c.file, bytes, error)) << c.file << ": " << error;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.file;
        // A stream read in small pieces gives the same bytes.
        std::unique_ptr<engine::AssetStream> stream = files->openFile(c.file, error);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->length(), c.bytes.size());
        std::string pieces;
        char piece[1000];
        for (std::ptrdiff_t got; (got = stream->read(piece, sizeof piece, error)) > 0;) pieces.append(piece, got);
        EXPECT_EQ(pieces, c.bytes) << c.file;
    }
    EXPECT_TRUE(source->listsFiles());
    EXPECT_EQ(warnings(), std::vector<std::string>{});
}

TEST_F(AssetManagerSourceTest, ACutArchiveListsNoFiles) {
    auto source =
        useArchive({{"assets/Leaf.png", pngHeader()}}, [](std::string& bytes) { bytes.resize(bytes.size() / 2); });
    EXPECT_FALSE(source->listsFiles());
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(engine::FileUtils::getInstance()->readFile("Leaf.png", bytes, error));
    EXPECT_EQ(error, "no such file");
}

struct FaultCase {
    const char* name;
    std::vector<Entry> entries;
    bool damaged;  // one byte of the stored entry holding "MARK" is changed
    std::function<void()> read;
    const char* line;
};

const std::string kDictionary = "<plist><dict><key>MARK</key><string>leaf</string></dict></plist>";

// The home screen's music, found as the device finds it, played as music is.
void playMusic(const std::string& file) {
    engine::PcmMixer mixer;
    engine::PcmAudioEngine audio(mixer, [] { return 0.0; });
    engine::AudioEngine::setPathResolver(
        [](const std::string& name) { return engine::FileUtils::getInstance()->fullPathForFilename(name); });
    audio.playBackgroundMusic(file, true);
    engine::AudioEngine::setPathResolver(nullptr);
}

const FaultCase kFaultCases[] = {
    {"MissingEntry",
     {{"assets/Other.png", pngHeader()}},
     false,
     [] { engine::Sprite::create("Leaf.png"); },
     "Texture: cannot find picture 'Leaf.png'"},
    {"FolderWhereAPictureShouldBe",
     {{"assets/Leaf.png/", ""}, {"assets/Leaf.png/inner.png", pngHeader()}},
     false,
     [] { engine::Sprite::create("Leaf.png"); },
     "Texture: cannot find picture 'Leaf.png'"},
    {"PictureThatIsNoPng",
     {{"assets/Leaf.png", "GIF89a and so on"}},
     false,
     [] { engine::Sprite::create("Leaf.png"); },
     "Texture: 'assets/Leaf.png' is not a PNG picture"},
    {"DamagedEntry",
     {{"assets/Sky.plist", kDictionary, true}},
     true,
     [] { engine::PropertyList::readDictionary("Sky.plist"); },
     "PropertyList: Sky.plist: cannot read the file: the app's package cannot be read there"},
    // The reason is the package's own text, with its apostrophe as it is.
    {"DamagedSound",
     {{"assets/mainscreenmusic.mp3", "MARK and a little more", true}},
     true,
     [] { playMusic("mainscreenmusic.mp3"); },
     "AudioEngine: cannot play assets/mainscreenmusic.mp3: the app's package cannot be read there"},
    {"DictionaryThatIsAPicture",
     {{"assets/Sky.plist", pngHeader()}},
     false,
     [] { engine::PropertyList::readDictionary("Sky.plist"); },
     "PropertyList: Sky.plist:3: No document element found"},
};

class AssetManagerFaultTest : public AssetManagerSourceTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(AssetManagerFaultTest, GivesOneLineAndTheReaderCarriesOn) {
    const FaultCase& c = GetParam();
    useArchive(c.entries, [&c](std::string& bytes) {
        if (!c.damaged) return;
        const std::size_t at = bytes.find("MARK");
        ASSERT_NE(at, std::string::npos);
        bytes[at] = 'm';
    });
    c.read();
    const std::vector<std::string> lines = warnings();
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines.front().rfind(c.line, 0), 0u) << lines.front();
}

INSTANTIATE_TEST_SUITE_P(Faults, AssetManagerFaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
