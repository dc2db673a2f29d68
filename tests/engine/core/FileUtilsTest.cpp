// Finding files along the search paths.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/FileUtils.h"
#include "support/EngineTest.h"
#include "support/FileBytes.h"

using namespace engine;
namespace fs = std::filesystem;

class FileUtilsSearch : public testing_support::EngineTest {};

// `--assets art` is a relative folder: the full path found for a file is handed back by its
// readers (a particle file's picture, a cache key) and must find the same file again.
TEST_F(FileUtilsSearch, AFullPathFoundThroughARelativeFolderFindsTheFileAgain) {
    test_files::writeAll(tempDir() + "/Sky.plist", "<plist/>");
    const std::string relative = fs::relative(tempDir(), fs::current_path()).string();
    ASSERT_FALSE(fs::path(relative).is_absolute());
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({relative});

    const std::string full = files->fullPathForFilename("Sky.plist");
    EXPECT_TRUE(fs::path(full).is_absolute()) << full;
    EXPECT_EQ(files->fullPathForFilename(full), full);
    EXPECT_EQ(files->getStringFromFile(full), "<plist/>");
}

TEST_F(FileUtilsSearch, FoldersAreSearchedInOrderAndAMissingFileIsEmpty) {
    fs::create_directories(tempDir() + "/first");
    fs::create_directories(tempDir() + "/second");
    test_files::writeAll(tempDir() + "/second/Leaf.png", "2");
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({tempDir() + "/first", tempDir() + "/second"});
    EXPECT_EQ(files->getStringFromFile("Leaf.png"), "2");
    test_files::writeAll(tempDir() + "/first/Leaf.png", "1");
    EXPECT_EQ(files->getStringFromFile("Leaf.png"), "1");
    EXPECT_EQ(files->fullPathForFilename("Missing.png"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");
}

// What a reader gets for each kind of file in a folder: its bytes, or the reason it has none.
TEST_F(FileUtilsSearch, ReadingGivesTheBytesOrWhyNot) {
    fs::create_directories(tempDir() + "/Sounds.mp3");
    test_files::writeAll(tempDir() + "/Empty.png", "");
    test_files::writeAll(tempDir() + "/Leaf.png", std::string(70000, 'x') + "end");
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({tempDir()});
    struct Case {
        const char* file;
        bool read;
        std::size_t size;
        const char* reason;
    };
    const Case cases[] = {
        {"Leaf.png", true, 70003, ""},
        {"Empty.png", true, 0, ""},
        {"Missing.png", false, 0, "no such file"},
        {"Sounds.mp3", false, 0, "it is a folder"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes{1};
        std::string reason;
        EXPECT_EQ(files->readFile(c.file, bytes, reason), c.read) << c.file;
        EXPECT_EQ(bytes.size(), c.size) << c.file;
        EXPECT_EQ(reason, c.reason) << c.file;
    }
    std::string reason;
    EXPECT_EQ(files->openFile("Missing.png", reason), nullptr);
    files->setSearchPaths({});
    EXPECT_EQ(files->openFile("Leaf.png", reason), nullptr);
    EXPECT_EQ(reason, "no such file");
}
