/*
 * Checks what UserDefault does when its file or folder refuses writes, and that no setting is lost
 * on the way. The tests share one fixture, which writes four known settings, reads them back and
 * counts the store's warnings in the log. Each test brings about a fault, sets values, flushes,
 * closes and in the end compares values, log lines and files on disk. A fault in the file itself
 * moves that file to a ".corrupt-1" name, while a fault of the folder or disk leaves it in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "LoggedText.h"
#include "ScratchMount.h"
#include "StoreFileDamage.h"
#include "StoreTest.h"
#include "engine/base/Log.h"
#include "engine/store/UserDefault.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using store_damage::readAll;

class UserDefaultUnwritableTest : public StoreTest {
protected:
    // The settings a reader has made, written and closed.
    void writeSettings(const std::string& path) {
        // The store is closed again at the end, so a test can damage the file or lock its folder
        // and the next open has to read from disk.
        UserDefault* store = UserDefault::open(path);
        store->setIntegerForKey("SpineIndex", 4);
        store->setFloatForKey("Scale_Ratio", 0.75f);
        store->setStringForKey("Language", "de");
        store->setBoolForKey("MusicOff", true);
        UserDefault::close();
    }

    // The float is compared exactly: 0.75 has an exact binary form, so a faithful round trip gives
    // the same value.
    void expectSettings(UserDefault* store) {
        EXPECT_EQ(store->getIntegerForKey("SpineIndex"), 4);
        EXPECT_EQ(store->getFloatForKey("Scale_Ratio"), 0.75f);
        EXPECT_EQ(store->getStringForKey("Language"), "de");
        EXPECT_TRUE(store->getBoolForKey("MusicOff"));
    }

    // Counts over all the lines the sink holds, so the number carries on across close and reopen.
    // A second check for 1 later in a test therefore means that no further warning came.
    std::size_t storeWarnings() const {
        std::size_t count = 0;
        for (const auto& line : logSink->lines()) {
            count += line.level == LogLevel::Warning && line.tag == "UserDefault";
        }
        return count;
    }
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct RefusingFile {
    const char* name;
    std::function<void(const std::string& path)> damage;
    const char* problem;  // as SQLite words it, in the log line
};

class UserDefaultRefusingFile : public UserDefaultUnwritableTest, public ::testing::WithParamInterface<RefusingFile> {};

// The file opens and its rows read, but it will not take a write: it is set aside and every
// setting goes on in a new file, the old ones and the new alike.
TEST_P(UserDefaultRefusingFile, IsSetAsideAndEverySettingCarriedIntoANewStore) {
    writeSettings(file);
    GetParam().damage(file);
    // Taken after the damage and before the open, so it holds the exact bytes the set-aside file
    // must still have.
    const std::string damaged = readAll(file);

    UserDefault* store = UserDefault::open(file);
    expectSettings(store);
    store->setIntegerForKey("SpineIndex", 5);
    store->setStringForKey("Page", "Story3");
    store->flush();
    // A second round of write and flush, after the first has already met the refusal: it must
    // reach the new file and log nothing more.
    store->setIntegerForKey("SpineResetData", 1002);
    store->flush();
    UserDefault::close();

    const std::string aside = file + ".corrupt-1";
    // Compared inside EXPECT_TRUE so that a failure prints the message and not two whole database
    // files.
    EXPECT_TRUE(readAll(aside) == damaged) << "the set-aside file differs from the damaged one";
    EXPECT_EQ(storeWarnings(), 1u);
    EXPECT_TRUE(loggedText(*logSink, LogLevel::Warning, "UserDefault", {file, aside, GetParam().problem, "new store"}));

    // Reopening shows that the values are in the new file under the old name, and not just in the
    // memory of the store that replaced it.
    store = UserDefault::open(file);
    EXPECT_EQ(store->databaseFile(), file);
    EXPECT_EQ(store->getIntegerForKey("SpineIndex"), 5);
    EXPECT_EQ(store->getFloatForKey("Scale_Ratio"), 0.75f);
    EXPECT_EQ(store->getStringForKey("Language"), "de");
    EXPECT_TRUE(store->getBoolForKey("MusicOff"));
    EXPECT_EQ(store->getStringForKey("Page"), "Story3");
    EXPECT_EQ(store->getIntegerForKey("SpineResetData"), 1002);
    EXPECT_EQ(storeWarnings(), 1u) << "the new file must take writes without complaint";
}

INSTANTIATE_TEST_SUITE_P(
    Table, UserDefaultRefusingFile,
    ::testing::Values(RefusingFile{"KeyIndexPointsPastItsRows",
                                   [](const std::string& path) {
                                       // The expected 4 is one for each key listed, the same four
                                       // that writeSettings stores, so damage that missed a
                                       // setting fails here.
                                       ASSERT_EQ(store_damage::pointKeyIndexPastItsRows(
                                                     path, {"SpineIndex", "Scale_Ratio", "Language", "MusicOff"}),
                                                 4);
                                   },
                                   "missing from index"},
                      RefusingFile{"NewerWriteFormat", store_damage::markNewerWriteFormat, "can only be read"}),
    [](const ::testing::TestParamInfo<RefusingFile>& info) { return info.param.name; });

// A file whose header comes to say a newer format while it is open: whether SQLite refuses the
// next flush (the file is set aside then, with every setting in memory) or only the next open,
// nothing set in the meantime is lost and the change is logged once.
TEST_F(UserDefaultUnwritableTest, AFileThatStopsTakingWritesWhileOpenLosesNothing) {
    writeSettings(file);
    UserDefault* store = UserDefault::open(file);
    expectSettings(store);
    store_damage::markNewerWriteFormat(file);
    store->setIntegerForKey("SpineIndex", 9);
    store->flush();
    // Set after the last flush on purpose: close alone has to bring this value to disk.
    store->setIntegerForKey("SpineResetData", 10);
    UserDefault::close();

    store = UserDefault::open(file);
    // Checked only after the reopen, because the file may be set aside as late as that.
    EXPECT_TRUE(loggedText(*logSink, LogLevel::Warning, "UserDefault", {file, file + ".corrupt-1"}));
    EXPECT_EQ(store->getIntegerForKey("SpineIndex"), 9);
    EXPECT_EQ(store->getIntegerForKey("SpineResetData"), 10);
    EXPECT_EQ(store->getStringForKey("Language"), "de");
    EXPECT_TRUE(store->getBoolForKey("MusicOff"));
    EXPECT_EQ(storeWarnings(), 1u);
}

TEST_F(UserDefaultUnwritableTest, AReadOnlyFolderIsReadAndChangesStayInMemory) {
    const std::string mounted = folder.file("mounted");
    ScratchMount mount(mounted, 1 << 20);
    // Root writes past permission bits, so chmod would stop nothing there. Root needs a mount
    // turned read-only, and other users get a plain folder with its write bit removed.
    const bool asRoot = geteuid() == 0;
    if (asRoot && !mount.active()) GTEST_SKIP() << "running as root without the right to mount";
    if (!asRoot) std::filesystem::create_directories(mounted);
    const std::string path = mounted + "/store.sqlite";
    writeSettings(path);
    const std::string before = readAll(path);
    if (asRoot) {
        ASSERT_TRUE(mount.makeReadOnly());
    } else {
        ASSERT_EQ(chmod(mounted.c_str(), 0555), 0);
    }

    UserDefault* store = UserDefault::open(path);
    EXPECT_EQ(store->databaseFile(), path);
    expectSettings(store);
    store->setIntegerForKey("SpineIndex", 6);
    store->flush();
    store->setIntegerForKey("SpineIndex", 7);
    store->flush();
    EXPECT_EQ(store->getIntegerForKey("SpineIndex"), 7);
    UserDefault::close();

    EXPECT_EQ(storeWarnings(), 1u);
    EXPECT_TRUE(loggedText(*logSink, LogLevel::Warning, "UserDefault",
                           {path, "its folder cannot be written", "in memory only"}));
    EXPECT_TRUE(readAll(path) == before) << "a read-only folder's store must stay as it was";
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
    // Without write permission on the folder its entries could not be deleted when the test's
    // files are cleared away.
    if (!asRoot) chmod(mounted.c_str(), 0755);
}

// A full disk is the machine's, not the file's: the file stays, changes wait in memory and are
// all written once there is room again.
TEST_F(UserDefaultUnwritableTest, AFullDiskKeepsChangesUntilThereIsRoom) {
    const std::string mounted = folder.file("mounted");
    ScratchMount mount(mounted, 2 << 20);
    if (!mount.active()) GTEST_SKIP() << "filling a disk needs a tmpfs of its own (root and mount)";
    const std::string path = mounted + "/store.sqlite";
    UserDefault* store = UserDefault::open(path);
    store->setIntegerForKey("SpineIndex", 1);
    store->flush();

    const std::string filler = mounted + "/filler";
    {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'x');
        // Each block is flushed so that a full disk shows in the stream's state at once; the loop
        // ends at the first block that fails.
        while (out.write(block.data(), block.size()) && out.flush()) {
        }
    }
    // Four of these pages come to 65536 bytes, far more than the less than one 4096-byte block the
    // filler may leave over.
    const std::string page(16 * 1024, 'p');
    for (int n = 0; n < 4; ++n) {
        store->setStringForKey(("Page" + std::to_string(n)).c_str(), page);
        // Runs through 2, 3, 4 and 5, so the 5 expected after the reopen is the value of the last
        // failed flush.
        store->setIntegerForKey("SpineIndex", 2 + n);
        store->flush();
    }
    EXPECT_EQ(storeWarnings(), 1u) << "a run of failed flushes is logged once";
    EXPECT_TRUE(loggedText(*logSink, LogLevel::Warning, "UserDefault", {"full"}));
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));

    std::filesystem::remove(filler);
    // Nothing is set between making room and this flush, so what it writes can only be the changes
    // kept from the failed ones.
    store->flush();
    UserDefault::close();
    store = UserDefault::open(path);
    EXPECT_EQ(store->getIntegerForKey("SpineIndex"), 5);
    for (int n = 0; n < 4; ++n) {
        EXPECT_TRUE(store->getStringForKey(("Page" + std::to_string(n)).c_str()) == page) << n;
    }
    UserDefault::close();
}

}  // namespace
}  // namespace engine
