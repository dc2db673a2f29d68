// The store's file replaced or removed under the running program (a backup restored over it, a
// second process): the next flush notices, says so once, and writes every setting it holds into
// the file now there, so the next launch finds them all.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "LoggedText.h"
#include "StoreTest.h"
#include "engine/store/UserDefault.h"
#include "support/FileBytes.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct Replacement {
    const char* name;
    // Swaps what lies at `file`; `backup` is a closed store holding "FromBackup".
    std::function<void(const std::string& file, const std::string& backup)> swap;
    const char* line;     // in the one warning about it
    bool keepsBackupKey;  // the file now there keeps the keys only it had
    bool setsAside;       // the file now there is damaged and set aside
};

void PrintTo(const Replacement& c, std::ostream* out) { *out << c.name; }

const Replacement kReplacements[] = {
    {"BackupRestoredOverIt", [](const std::string& file, const std::string& backup) { fs::rename(backup, file); },
     "was replaced by another while the program ran", true, false},
    {"Removed", [](const std::string& file, const std::string&) { fs::remove(file); },
     "was removed while the program ran", false, false},
    {"ReplacedByGarbage",
     [](const std::string& file, const std::string&) {
         const std::string garbage = file + ".garbage";
         test_files::writeAll(garbage, std::string(8192, 'x'));
         fs::rename(garbage, file);
     },
     "was replaced by another while the program ran", false, true},
};

class UserDefaultReplacedFile : public StoreTest, public ::testing::WithParamInterface<Replacement> {};

TEST_P(UserDefaultReplacedFile, TheNextFlushWritesEverySettingIntoTheFileNowThere) {
    const Replacement& c = GetParam();
    const std::string backup = folder.file("backup.sqlite");
    UserDefault::open(backup)->setIntegerForKey("FromBackup", 7);
    UserDefault::close();

    UserDefault* store = UserDefault::open(file);
    store->setIntegerForKey("SpineIndex", 4);
    store->setStringForKey("MyMultiLanguageID", "3");
    store->flush();
    c.swap(file, backup);
    store->setBoolForKey("IsLocalAppLanguage", true);
    store->flush();
    store->setFloatForKey("Scale_Ratio", 0.5f);
    store->flush();
    UserDefault::close();

    EXPECT_EQ(countLoggedText(*logSink, c.line), 1u);
    EXPECT_TRUE(loggedText(*logSink, LogLevel::Warning, "UserDefault", {file, c.line}));
    EXPECT_EQ(fs::exists(file + ".corrupt-1"), c.setsAside);

    // The relaunch finds everything the program held, before the swap and after it.
    store = UserDefault::open(file);
    EXPECT_EQ(store->getIntegerForKey("SpineIndex"), 4);
    EXPECT_EQ(store->getStringForKey("MyMultiLanguageID"), "3");
    EXPECT_TRUE(store->getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(store->getFloatForKey("Scale_Ratio"), 0.5f);
    EXPECT_EQ(store->getIntegerForKey("FromBackup"), c.keepsBackupKey ? 7 : 0);
}

INSTANTIATE_TEST_SUITE_P(Swaps, UserDefaultReplacedFile, ::testing::ValuesIn(kReplacements),
                         [](const auto& info) { return std::string(info.param.name); });

// A store whose file stays put never looks twice: no line, no reopening.
using UserDefaultFileLeftInPlace = StoreTest;

TEST_F(UserDefaultFileLeftInPlace, SaysNothing) {
    UserDefault* store = UserDefault::open(file);
    for (int i = 0; i < 20; ++i) {
        store->setIntegerForKey("SpineIndex", i);
        store->flush();
    }
    UserDefault::close();
    EXPECT_EQ(logSink->lines().size(), 0u);
}

}  // namespace
}  // namespace engine
