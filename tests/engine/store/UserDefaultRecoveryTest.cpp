/*
 * Puts a file the store did not leave in good order at its path, opens it and checks what becomes
 * of it. An unusable file must move unchanged to the first free ".corrupt-N" name beside it, with
 * a warning, while a fresh store starts at the old path. An empty file, or a healthy database
 * without the store's table, is taken over where it lies. If no file can be made at all, the store
 * must run in memory and warn about the path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sqlite3.h>

#include "LoggedText.h"
#include "StoreTest.h"
#include "engine/base/Log.h"
#include "engine/store/UserDefault.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using test_files::readAll;
using test_files::writeAll;

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string randomBytes(std::size_t count) {
    std::mt19937 generator(1234);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

// Creates the database if the path has none. A failed ASSERT leaves only this helper: the calling
// test is marked as failed but runs on.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store file with rows, whose pages after the first (the schema) are then overwritten.
void writeDamagedStore(const std::string& path) {
    UserDefault* store = UserDefault::open(path);
    for (int n = 0; n < 300; ++n) store->setStringForKey(std::to_string(n).c_str(), "value");
    // The store is closed before its bytes are read and changed, so no open connection can write
    // over the damage.
    UserDefault::close();
    std::string bytes = readAll(path);
    // Makes sure the 300 rows filled more than the first 4096 bytes, which stay intact; otherwise
    // the loop would have nothing to damage.
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    writeAll(path, bytes);
}

class UserDefaultRecoveryTest : public StoreTest {
protected:
    // The store must come up empty, work, and keep what it is given.
    void expectFreshWorkingStore(UserDefault* store) {
        // A store that fell back to memory would report an empty path here.
        EXPECT_EQ(store->databaseFile(), file);
        EXPECT_EQ(store->getIntegerForKey("0", -1), -1);
        store->setIntegerForKey("SpineIndex", 2);
        store->flush();
        UserDefault::close();
        // This second open must find the value in the file. The store stays open on return, but
        // the pointer passed in belongs to the closed one, so callers must not use it again.
        EXPECT_EQ(UserDefault::open(file)->getIntegerForKey("SpineIndex"), 2);
    }

    bool loggedMoveAside(const std::string& aside) const {
        return loggedText(*logSink, LogLevel::Warning, "UserDefault", {file, aside});
    }
};

// One way to spoil the store's file. The name becomes part of the test's name, and make runs
// inside the test because the path is not known before then.
struct UnusableFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

class UserDefaultUnusableFile : public UserDefaultRecoveryTest, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(UserDefaultUnusableFile, IsMovedAsideAndTheStoreStartsEmpty) {
    GetParam().make(file);
    // Read before the open, which moves the file away.
    const std::string before = readAll(file);
    const std::string aside = file + ".corrupt-1";
    expectFreshWorkingStore(UserDefault::open(file));
    EXPECT_TRUE(readAll(aside) == before) << "the moved file differs from the original";
    EXPECT_TRUE(loggedMoveAside(aside));
}

// With the first two names taken, the copy must go to number 3 and both earlier files must keep
// their text.
TEST_P(UserDefaultUnusableFile, NeverOverwritesAnEarlierCopy) {
    writeAll(file + ".corrupt-1", "first");
    writeAll(file + ".corrupt-2", "second");
    GetParam().make(file);
    const std::string before = readAll(file);
    expectFreshWorkingStore(UserDefault::open(file));
    EXPECT_EQ(readAll(file + ".corrupt-1"), "first");
    EXPECT_EQ(readAll(file + ".corrupt-2"), "second");
    EXPECT_TRUE(readAll(file + ".corrupt-3") == before) << "the moved file differs from the original";
    EXPECT_TRUE(loggedMoveAside(file + ".corrupt-3"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UserDefaultUnusableFile,
    ::testing::Values(UnusableFile{"RandomBytes", [](const std::string& p) { writeAll(p, randomBytes(8192)); }},
                      UnusableFile{"TextFile",
                                   [](const std::string& p) { writeAll(p, "Scale_Ratio=1.0\nSpineIndex=1\n"); }},
                      UnusableFile{"DamagedPages", writeDamagedStore},
                      UnusableFile{"OurTableInAnotherShape",
                                   [](const std::string& p) {
                                       // This is a healthy database, but its table lacks the key,
                                       // type and value columns, so it must be treated like a
                                       // damaged one.
                                       runSql(p,
                                              "CREATE TABLE user_default (name, data);"
                                              "INSERT INTO user_default VALUES ('SpineIndex', 4);");
                                   }}),
    [](const ::testing::TestParamInfo<UnusableFile>& info) { return info.param.name; });

// The store adds its table next to the foreign one, and nothing is moved aside.
TEST_F(UserDefaultRecoveryTest, AdoptsAValidDatabaseWithoutOurTable) {
    runSql(file, "CREATE TABLE notes (text); INSERT INTO notes VALUES ('kept');");
    expectFreshWorkingStore(UserDefault::open(file));
    EXPECT_FALSE(std::filesystem::exists(file + ".corrupt-1"));
    UserDefault::close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "SELECT text FROM notes", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// SQLite takes a file of zero bytes as a new, empty database, so there is nothing to set aside.
TEST_F(UserDefaultRecoveryTest, AnEmptyFileIsAnEmptyStore) {
    writeAll(file, "");
    expectFreshWorkingStore(UserDefault::open(file));
    EXPECT_FALSE(std::filesystem::exists(file + ".corrupt-1"));
}

// The type column holds names the store does not write, so the SQL type of the value decides: 42
// reads as an integer and 0.5 as the text "0.5". NULL counts as absent, so the caller's default of
// 6 comes back.
TEST_F(UserDefaultRecoveryTest, RowsWrittenByOthersAreReadByTheirSqlType) {
    runSql(file,
           "CREATE TABLE user_default (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
           "INSERT INTO user_default VALUES ('i', 'unknown', 42), ('f', '', 0.5),"
           " ('s', '?', 'text'), ('n', '?', NULL);");
    UserDefault* store = UserDefault::open(file);
    EXPECT_EQ(store->getIntegerForKey("i"), 42);
    EXPECT_EQ(store->getStringForKey("f"), "0.5");
    EXPECT_EQ(store->getStringForKey("s"), "text");
    EXPECT_EQ(store->getIntegerForKey("n", 6), 6);
}

TEST_F(UserDefaultRecoveryTest, AFolderThatCannotHoldFilesFallsBackToMemory) {
    // A plain file in place of the folder stops even a privileged user from creating the store.
    writeAll(folder.file("not-a-folder"), "x");
    const std::string unusable = folder.file("not-a-folder/store.sqlite");
    UserDefault* store = UserDefault::open(unusable);
    // An empty path is how the store shows that it lives in memory. Sets and gets must still work
    // there.
    EXPECT_EQ(store->databaseFile(), "");
    EXPECT_TRUE(loggedText(*logSink, LogLevel::Warning, "UserDefault", {unusable}));
    store->setFloatForKey("Scale_Ratio", 0.9f);
    store->flush();
    EXPECT_EQ(store->getFloatForKey("Scale_Ratio"), 0.9f);
}

}  // namespace
}  // namespace engine
