// The real program at the store's boundary: its data folder missing, a file, read-only or full,
// and store files that open but refuse writes. Each row gives the exit status, the one line the
// store logs (or none), and checks that nothing already stored is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "BookProgram.h"
#include "TraceReader.h"
#include "engine/base/Log.h"
#include "engine/store/ScratchMount.h"
#include "engine/store/StoreFileDamage.h"
#include "engine/store/UserDefault.h"

namespace runner_test {
namespace {
namespace fs = std::filesystem;

// Home, then a page: the book writes its launch settings and a page's skeleton bookkeeping.
const char* const kScript = "wait 6\ntap 358 520\nwait 3\n";
const char* const kStoreName = "UserDefault.sqlite";
// A setting the book never writes: it must outlive every row.
const char* const kProbeKey = "BoundaryProbe";
constexpr int kProbeValue = 4242;
const char* const kNotADatabase = "(file is not a database); moved it to";

using test_files::readAll;

// A store as an earlier run left it, with the book's launch keys among its rows.
void seedStore(const std::string& file) {
    engine::UserDefault* store = engine::UserDefault::open(file);
    store->setIntegerForKey(kProbeKey, kProbeValue);
    store->setIntegerForKey("SpineIndex", 1);
    store->setIntegerForKey("SpineResetData", 1000);
    store->setFloatForKey("Scale_Ratio", 1.0f);
    store->setBoolForKey("Ad_Gravity_Bottom", true);
    engine::UserDefault::close();
}

void damageKeyIndex(const std::string& file) {
    store_damage::pointKeyIndexPastItsRows(
        file, {kProbeKey, "SpineIndex", "SpineResetData", "Scale_Ratio", "Ad_Gravity_Bottom"});
}

enum class Folder { Missing, AFile, Writable, ReadOnly, Full };

struct StoreRow {
    const char* name;
    Folder folder;
    std::function<void(const std::string& file)> prepareStore;  // null: no store file
    int exitStatus;
    const char* logLine;  // a fragment of the one store line; null: the store logs nothing
    bool setAside;        // the old file is moved to ".corrupt-1" and its rows carried over
    bool writesKept;      // the book's writes are in the store afterwards
};

std::ostream& operator<<(std::ostream& out, const StoreRow& row) { return out << row.name; }

class StoreBoundaryTest : public ::testing::TestWithParam<StoreRow> {
protected:
    void SetUp() override {
        if (!BookProgram::available()) GTEST_SKIP() << "the picturebook program is not built";
        std::string pattern = (fs::temp_directory_path() / "store-boundary-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
        data = dir + "/data";
        file = data + "/" + kStoreName;
        std::ofstream(dir + "/script.pbs") << kScript;
    }
    void TearDown() override {
        mount.reset();
        if (!dir.empty()) {
            chmod(data.c_str(), 0755);
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    }

    // Makes the data folder as the row wants it; false (with a reason) when this machine cannot.
    bool makeFolder(const StoreRow& row, std::string& reason) {
        if (row.folder == Folder::Missing) {
            data += "/not/yet";
            file = data + "/" + kStoreName;
            return true;
        }
        if (row.folder == Folder::AFile) {
            std::ofstream(data) << "x";
            return true;
        }
        const bool asRoot = geteuid() == 0;
        if (row.folder == Folder::Writable || (row.folder == Folder::ReadOnly && !asRoot)) {
            fs::create_directories(data);
        } else {
            mount = std::make_unique<ScratchMount>(data, 1 << 20);
            if (!mount->active()) {
                reason = "needs a tmpfs of its own: root with the right to mount";
                return false;
            }
        }
        if (row.prepareStore) row.prepareStore(file);
        if (row.folder == Folder::ReadOnly) {
            if (asRoot ? !mount->makeReadOnly() : chmod(data.c_str(), 0555) != 0) {
                reason = "cannot make the folder read-only";
                return false;
            }
        }
        if (row.folder == Folder::Full) fillDisk();
        return true;
    }

    void fillDisk() {
        std::ofstream out(data + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), block.size()) && out.flush()) {
        }
    }

    BookRun runProgram() { return BookProgram::run(dir, {"--script", dir + "/script.pbs"}, data); }

    static std::vector<std::string> storeLines(const BookRun& run) {
        std::vector<std::string> lines;
        std::istringstream err(run.err);
        for (std::string line; std::getline(err, line);) {
            if (line.rfind("W/UserDefault:", 0) == 0 || line.rfind("E/UserDefault:", 0) == 0) lines.push_back(line);
        }
        return lines;
    }

    // The last value the trace shows the book writing for each key, with its type.
    static std::map<std::string, std::pair<std::string, std::string>> tracedWrites(const BookRun& run) {
        std::map<std::string, std::pair<std::string, std::string>> writes;
        for (const TraceEvent& e : run.trace) {
            if (e.ev == "store") writes[e.field.at("key")] = {e.field.at("type"), e.field.at("value")};
        }
        return writes;
    }

    void expectStoreHolds(const std::string& path,
                          const std::map<std::string, std::pair<std::string, std::string>>& writes) {
        engine::UserDefault* store = engine::UserDefault::open(path);
        for (const auto& [key, typed] : writes) {
            const auto& [type, value] = typed;
            if (type == "int") {
                EXPECT_EQ(store->getIntegerForKey(key.c_str(), -1), std::stoi(value)) << key;
            } else if (type == "float") {
                EXPECT_FLOAT_EQ(store->getFloatForKey(key.c_str(), -1.0f), std::stof(value)) << key;
            } else if (type == "bool") {
                EXPECT_EQ(store->getBoolForKey(key.c_str(), value != "true"), value == "true") << key;
            } else {
                EXPECT_EQ(store->getStringForKey(key.c_str(), "(absent)"), value) << key;
            }
        }
        engine::UserDefault::close();
    }

    std::string dir, data, file;
    std::unique_ptr<ScratchMount> mount;
};

TEST_P(StoreBoundaryTest, ExitsLogsOnceAndLosesNothing) {
    const StoreRow& row = GetParam();
    std::string reason;
    if (!makeFolder(row, reason)) GTEST_SKIP() << reason;
    const std::string before = readAll(file);

    const BookRun run = runProgram();
    EXPECT_EQ(run.status, row.exitStatus) << run.err;
    const std::vector<std::string> lines = storeLines(run);
    if (row.logLine) {
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find(row.logLine), std::string::npos) << lines[0];
    } else {
        EXPECT_TRUE(lines.empty()) << lines.front();
    }
    if (row.folder == Folder::AFile) {
        EXPECT_NE(run.err.find("cannot make the data folder"), std::string::npos);
        EXPECT_EQ(readAll(data), "x") << "the file in the folder's place is left alone";
        return;
    }

    // Nothing stored is lost: the old rows and the book's writes, wherever they now live.
    if (row.folder == Folder::ReadOnly || row.folder == Folder::Full) {
        EXPECT_TRUE(readAll(file) == before) << "the store file must stay as it was";
        mount.reset();  // the folder becomes writable again (or, unmounted, is gone)
    }
    if (row.setAside) {
        EXPECT_TRUE(readAll(file + ".corrupt-1") == before) << "the set-aside file differs";
    } else if (fs::exists(data)) {
        EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
    }
    if (row.prepareStore && row.folder == Folder::Writable && row.logLine != kNotADatabase) {
        expectStoreHolds(file, {{kProbeKey, {"int", std::to_string(kProbeValue)}}});
    }
    const auto writes = tracedWrites(run);
    EXPECT_FALSE(writes.empty()) << "the book wrote nothing to its store";
    if (row.writesKept) expectStoreHolds(file, writes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoreBoundaryTest,
    ::testing::Values(StoreRow{"DataFolderMissing", Folder::Missing, nullptr, 0, nullptr, false, true},
                      StoreRow{"DataFolderIsAFile", Folder::AFile, nullptr, 1, nullptr, false, false},
                      StoreRow{"GoodStore", Folder::Writable, seedStore, 0, nullptr, false, true},
                      StoreRow{"ReadOnlyFolder", Folder::ReadOnly, seedStore, 0,
                               "(its folder cannot be written); read 5 settings", false, false},
                      StoreRow{"ReadOnlyFolderWithoutStore", Folder::ReadOnly, nullptr, 0,
                               "settings are kept in memory only", false, false},
                      StoreRow{"KeyIndexPointsPastItsRows", Folder::Writable,
                               [](const std::string& f) {
                                   seedStore(f);
                                   damageKeyIndex(f);
                               },
                               0, "missing from index sqlite_autoindex_user_default_1); moved it to", true, true},
                      StoreRow{"NewerWriteFormat", Folder::Writable,
                               [](const std::string& f) {
                                   seedStore(f);
                                   store_damage::markNewerWriteFormat(f);
                               },
                               0, "(the file can only be read); moved it to", true, true},
                      StoreRow{"NotADatabase", Folder::Writable,
                               [](const std::string& f) { std::ofstream(f) << "Scale_Ratio=1.0\n"; }, 0, kNotADatabase,
                               true, true},
                      StoreRow{"FullDisk", Folder::Full, seedStore, 0,
                               "cannot be written (disk I/O error); read 5 settings", false, false}),
    [](const ::testing::TestParamInfo<StoreRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace runner_test
