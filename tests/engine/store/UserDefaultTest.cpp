/*
 * Covers the store's everyday behaviour: typed values and their defaults, reading a key as another
 * type, keeping values across a reopen, the one shared instance, and the observers for writes and
 * flushes. Values reach the file through flush() or close(). Most of the tests therefore write,
 * reopen the same file and read again, so that the second read cannot be answered from memory.
 * Tables of cases run through a single test body each. Observers stay set when the store is
 * closed, so a test whose observer refers to its local variables removes it before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <vector>

#include "LoggedText.h"
#include "StoreTest.h"
#include "engine/base/Log.h"
#include "engine/store/UserDefault.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Adds opening and reopening of the test's own file to the shared fixture.
class UserDefaultTest : public StoreTest {
protected:
    UserDefault* openStore() { return UserDefault::open(file); }
    // Closing first writes what is pending and drops what is in memory, so later reads come from
    // the file. Use the returned pointer afterwards, not one from before the call.
    UserDefault* reopenStore() {
        UserDefault::close();
        return openStore();
    }
};

TEST_F(UserDefaultTest, AbsentKeysReadAsDefaults) {
    UserDefault* store = openStore();
    EXPECT_FALSE(store->getBoolForKey("absent"));
    EXPECT_EQ(store->getIntegerForKey("absent"), 0);
    EXPECT_EQ(store->getFloatForKey("absent"), 0.0f);
    EXPECT_EQ(store->getStringForKey("absent"), "");
    // These defaults all differ from the type's own empty value, so a getter that ignored its
    // second argument would fail.
    EXPECT_TRUE(store->getBoolForKey("absent", true));
    EXPECT_EQ(store->getIntegerForKey("absent", 1000), 1000);
    EXPECT_EQ(store->getFloatForKey("absent", 1.5f), 1.5f);
    EXPECT_EQ(store->getStringForKey("absent", "fallback"), "fallback");
}

// open() sets up the instance that getInstance() hands out, so code elsewhere reaches the opened
// file without knowing its path.
TEST_F(UserDefaultTest, OpenReturnsTheSharedInstance) {
    UserDefault* opened = openStore();
    EXPECT_EQ(opened, UserDefault::getInstance());
    EXPECT_EQ(opened->databaseFile(), file);
}

// SetUp has closed any earlier store, so getInstance() has to make one with no file. The line
// about it is logged once: the count is still 1 after a flush and another getInstance().
TEST_F(UserDefaultTest, WithoutAFileTheStoreLivesInMemoryAndSaysSo) {
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->databaseFile(), "");
    EXPECT_EQ(countLoggedText(*logSink, "in memory"), 1u);
    store->setIntegerForKey("SpineIndex", 4);
    store->flush();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("SpineIndex"), 4);
    EXPECT_EQ(countLoggedText(*logSink, "in memory"), 1u);
}

// A value is written, read back from memory, then read back from the file after a reopen.
struct ReadBack {
    const char* name;
    std::function<void(UserDefault*)> write;
    // Runs twice on the same key, so it must only read. Conversions are checked here too: 1.99f
    // read as an integer gives 1, "0.5x" read as a float gives 0.5, and "snake.atlas" read as an
    // integer gives the caller's default.
    std::function<void(UserDefault*)> expectRead;
};

class UserDefaultReadBack : public UserDefaultTest, public ::testing::WithParamInterface<ReadBack> {};

// The first read comes from the store that took the write, the second from a store that knows only
// the file. A value that lost its type or precision on the way to disk passes the first and fails
// the second.
TEST_P(UserDefaultReadBack, KeepsValueInMemoryAndOnDisk) {
    UserDefault* store = openStore();
    GetParam().write(store);
    store->flush();
    GetParam().expectRead(store);
    GetParam().expectRead(reopenStore());
}

// Test names may hold only letters, digits and underscores, so the names in the tables must keep
// to those.
const auto readBackName = [](const ::testing::TestParamInfo<ReadBack>& info) { return std::string(info.param.name); };

// Round trips of every type.
INSTANTIATE_TEST_SUITE_P(
    RoundTrip, UserDefaultReadBack,
    ::testing::Values(ReadBack{"BoolTrue", [](UserDefault* s) { s->setBoolForKey("k", true); },
                               [](UserDefault* s) { EXPECT_TRUE(s->getBoolForKey("k")); }},
                      ReadBack{"BoolFalseOverDefaultTrue", [](UserDefault* s) { s->setBoolForKey("k", false); },
                               [](UserDefault* s) { EXPECT_FALSE(s->getBoolForKey("k", true)); }},
                      ReadBack{"IntMin", [](UserDefault* s) { s->setIntegerForKey("k", INT_MIN); },
                               [](UserDefault* s) { EXPECT_EQ(s->getIntegerForKey("k"), INT_MIN); }},
                      ReadBack{"IntMax", [](UserDefault* s) { s->setIntegerForKey("k", INT_MAX); },
                               [](UserDefault* s) { EXPECT_EQ(s->getIntegerForKey("k"), INT_MAX); }},
                      ReadBack{"FloatFraction", [](UserDefault* s) { s->setFloatForKey("k", 0.92f); },
                               [](UserDefault* s) { EXPECT_EQ(s->getFloatForKey("k"), 0.92f); }},
                      ReadBack{"FloatTiny", [](UserDefault* s) { s->setFloatForKey("k", 1e-40f); },
                               [](UserDefault* s) { EXPECT_EQ(s->getFloatForKey("k"), 1e-40f); }},
                      ReadBack{"StringPlain", [](UserDefault* s) { s->setStringForKey("k", "snake.atlas"); },
                               [](UserDefault* s) { EXPECT_EQ(s->getStringForKey("k"), "snake.atlas"); }},
                      ReadBack{"StringEmptyOverDefault", [](UserDefault* s) { s->setStringForKey("k", ""); },
                               [](UserDefault* s) { EXPECT_EQ(s->getStringForKey("k", "x"), ""); }},
                      ReadBack{"StringWithNul", [](UserDefault* s) { s->setStringForKey("k", std::string("a\0b", 3)); },
                               [](UserDefault* s) { EXPECT_EQ(s->getStringForKey("k"), std::string("a\0b", 3)); }},
                      ReadBack{"LastWriteWinsAcrossTypes",
                               [](UserDefault* s) {
                                   s->setStringForKey("k", "text");
                                   // Puts the text in the file first, so the integer has to
                                   // replace a stored row together with its type, not just a
                                   // change still waiting in memory.
                                   s->flush();
                                   s->setIntegerForKey("k", 5);
                               },
                               [](UserDefault* s) { EXPECT_EQ(s->getStringForKey("k"), "5"); }}),
    readBackName);

// A key read as another type than it was written with, before and after a reopen, so the
// stored type survives the file as well.
INSTANTIATE_TEST_SUITE_P(
    TypeMismatch, UserDefaultReadBack,
    ::testing::Values(ReadBack{"IntAsString", [](UserDefault* s) { s->setIntegerForKey("k", 1000); },
                               [](UserDefault* s) { EXPECT_EQ(s->getStringForKey("k"), "1000"); }},
                      ReadBack{"IntAsBool", [](UserDefault* s) { s->setIntegerForKey("k", 2); },
                               [](UserDefault* s) { EXPECT_TRUE(s->getBoolForKey("k")); }},
                      ReadBack{"FloatAsInt", [](UserDefault* s) { s->setFloatForKey("k", 1.99f); },
                               [](UserDefault* s) { EXPECT_EQ(s->getIntegerForKey("k"), 1); }},
                      ReadBack{"FloatAsString", [](UserDefault* s) { s->setFloatForKey("k", 0.92f); },
                               [](UserDefault* s) { EXPECT_EQ(s->getStringForKey("k"), "0.92"); }},
                      ReadBack{"BoolAsInt", [](UserDefault* s) { s->setBoolForKey("k", true); },
                               [](UserDefault* s) { EXPECT_EQ(s->getIntegerForKey("k", 9), 1); }},
                      ReadBack{"BoolAsString", [](UserDefault* s) { s->setBoolForKey("k", false); },
                               [](UserDefault* s) { EXPECT_EQ(s->getStringForKey("k"), "false"); }},
                      ReadBack{"StringNumberAsInt", [](UserDefault* s) { s->setStringForKey("k", "1001"); },
                               [](UserDefault* s) { EXPECT_EQ(s->getIntegerForKey("k"), 1001); }},
                      ReadBack{"StringTextAsIntGivesDefault",
                               [](UserDefault* s) { s->setStringForKey("k", "snake.atlas"); },
                               [](UserDefault* s) { EXPECT_EQ(s->getIntegerForKey("k", 7), 7); }},
                      ReadBack{"StringNumberAsFloat", [](UserDefault* s) { s->setStringForKey("k", "0.5x"); },
                               [](UserDefault* s) { EXPECT_EQ(s->getFloatForKey("k"), 0.5f); }}),
    readBackName);

// There is no flush here on purpose: the close inside reopenStore() has to write the pending
// value.
TEST_F(UserDefaultTest, CloseFlushesPendingWrites) {
    openStore()->setIntegerForKey("SpineResetData", 1003);
    EXPECT_EQ(reopenStore()->getIntegerForKey("SpineResetData"), 1003);
}

// The second open comes with a change still pending and no close in between. That change must go
// to the first file, must not show up in the second, and must be there when the first is opened
// again.
TEST_F(UserDefaultTest, ReopeningAnotherFileDropsTheFirstFilesKeys) {
    openStore()->setBoolForKey("Ad_Gravity_Bottom", true);
    UserDefault* other = UserDefault::open(folder.file("other.sqlite"));
    EXPECT_FALSE(other->getBoolForKey("Ad_Gravity_Bottom"));
    EXPECT_TRUE(UserDefault::open(file)->getBoolForKey("Ad_Gravity_Bottom"));
}

// Each of the 200 keys gets a flush of its own, so the rows reach the file in many small commits
// rather than one.
TEST_F(UserDefaultTest, ManyKeysSurviveReopen) {
    UserDefault* store = openStore();
    for (int n = 1000; n < 1200; ++n) {
        store->setStringForKey(std::to_string(n).c_str(), "atlas" + std::to_string(n));
        store->flush();
    }
    store = reopenStore();
    for (int n = 1000; n < 1200; ++n) {
        EXPECT_EQ(store->getStringForKey(std::to_string(n).c_str()), "atlas" + std::to_string(n));
    }
}

// Text that breaks naive SQL splicing or naive byte handling, used both as key and as value.
const char* const kAwkwardTexts[] = {
    "it's",
    "\"double quoted\"",
    "100% %s %d %n",
    "a;b;c",
    "'); DROP TABLE user_default; --",
    "\"; DELETE FROM user_default WHERE \"\"=\"",
    "Straße naïve – 日本語 🎵",
    "SpineDataFlag_snake.atlas",
    "line\nbreak\ttab",
};

class UserDefaultAwkwardText : public UserDefaultTest, public ::testing::WithParamInterface<const char*> {};

// The text serves first as key and value, then as value alone. The "after" key shows that the
// table still takes writes: had the text with DROP TABLE been run as SQL, there would be no table
// left to hold it.
TEST_P(UserDefaultAwkwardText, SurvivesAsKeyAndAsValue) {
    const std::string text = GetParam();
    UserDefault* store = openStore();
    store->setStringForKey(text.c_str(), text);
    store->flush();
    store->setStringForKey("value", text);
    store->setIntegerForKey("after", 1);
    store->flush();
    store = reopenStore();
    EXPECT_EQ(store->getStringForKey(text.c_str()), text);
    EXPECT_EQ(store->getStringForKey("value"), text);
    EXPECT_EQ(store->getIntegerForKey("after"), 1);
}

// No name function is given, so the cases are numbered; these texts could not be used as test
// names.
INSTANTIATE_TEST_SUITE_P(Table, UserDefaultAwkwardText, ::testing::ValuesIn(kAwkwardTexts));

// Setting a null key does nothing and reading one gives the caller's default, here 8. The flush in
// between checks that the ignored write leaves nothing behind that would upset it.
TEST_F(UserDefaultTest, NullKeyIsIgnored) {
    UserDefault* store = openStore();
    store->setIntegerForKey(nullptr, 3);
    store->flush();
    EXPECT_EQ(store->getIntegerForKey(nullptr, 8), 8);
}

// One call of the write observer. The strings are copies, so an entry stays valid after the
// callback has returned, and the defaulted comparison lets whole lists be compared at once.
struct ObservedWrite {
    std::string key;
    std::string type;
    std::string valueText;
    bool operator==(const ObservedWrite&) const = default;
};

// The order counts, and two sets of one key give two entries, as Scale_Ratio shows. Floats arrive
// in their short form, 0.92 and 1, and strings without added quotes or escapes.
TEST_F(UserDefaultTest, WriteObserverSeesEverySetAsTheTraceWritesIt) {
    std::vector<ObservedWrite> seen;
    UserDefault* store = openStore();
    store->setWriteObserver([&seen](const std::string& key, const char* type, const std::string& valueText) {
        seen.push_back({key, type, valueText});
    });
    store->setBoolForKey("IsLocalAppLanguage", true);
    store->setBoolForKey("isAdColonyAdAvailable", false);
    store->setIntegerForKey("MyMultiLanguageID", 12);
    store->setFloatForKey("Scale_Ratio", 0.92f);
    store->setFloatForKey("Scale_Ratio", 1.0f);
    store->setStringForKey("1000", "snake \"big\".atlas");
    store->flush();
    const std::vector<ObservedWrite> expected = {
        {"IsLocalAppLanguage", "bool", "true"}, {"isAdColonyAdAvailable", "bool", "false"},
        {"MyMultiLanguageID", "int", "12"},     {"Scale_Ratio", "float", "0.92"},
        {"Scale_Ratio", "float", "1"},          {"1000", "string", "snake \"big\".atlas"},
    };
    EXPECT_EQ(seen, expected);
    // A null observer turns the reports off. It has to go before the test ends, since it refers to
    // the local list, which is destroyed before TearDown closes the store.
    store->setWriteObserver(nullptr);
    store->setIntegerForKey("MyMultiLanguageID", 3);
    EXPECT_EQ(seen.size(), expected.size());
}

// The observer belongs to the program rather than to one opened file, so a set made after the
// reopen is still counted.
TEST_F(UserDefaultTest, WriteObserverOutlivesReopen) {
    int calls = 0;
    openStore()->setWriteObserver([&calls](const std::string&, const char*, const std::string&) { ++calls; });
    reopenStore()->setIntegerForKey("SpineIndex", 1);
    EXPECT_EQ(calls, 1);
    // The counter is a local variable, so the observer must not outlive this test.
    UserDefault::getInstance()->setWriteObserver(nullptr);
}

// A web page copies the store's folder to the browser's storage when a flush has written: the
// files must hold the flushed values at that moment, and a flush with nothing to write is no
// reason to copy.
TEST_F(UserDefaultTest, FlushObserverIsToldWhenTheFilesHoldTheFlushedValues) {
    // The copy is made inside the observer, so it shows what the files held at the moment of the
    // call, while the store was still open.
    const std::string copy = folder.file("copied.sqlite");
    int calls = 0;
    std::vector<std::string> flushedKeys;
    UserDefault* store = openStore();
    store->setFlushObserver([&](const std::vector<std::string>& keys) {
        ++calls;
        flushedKeys = keys;
        std::error_code ignored;
        // Flushed rows may still be in SQLite's write-ahead log, so that file is copied along with
        // the main one. The error code keeps a missing log from throwing.
        for (const char* suffix : {"", "-wal"})
            std::filesystem::copy_file(file + suffix, copy + suffix, std::filesystem::copy_options::overwrite_existing,
                                       ignored);
    });
    // Nothing has been set yet, so this flush must not call the observer.
    store->flush();
    EXPECT_EQ(calls, 0);
    store->setIntegerForKey("MyMultiLanguageID", 7);
    store->setBoolForKey("IsLocalAppLanguage", true);
    EXPECT_EQ(calls, 0) << "a set is not a flush";
    store->flush();
    EXPECT_EQ(calls, 1);
    // Sorted because the test does not depend on the order in which the keys are reported.
    std::sort(flushedKeys.begin(), flushedKeys.end());
    EXPECT_EQ(flushedKeys, (std::vector<std::string>{"IsLocalAppLanguage", "MyMultiLanguageID"}))
        << "the observer is told which keys went to the file (a page saves just those)";
    // Removed before the close, so that nothing done there can replace the copy made during the
    // flush.
    store->setFlushObserver(nullptr);
    UserDefault::close();

    // SQLite looks for the log under the database's own name plus "-wal", which is why the copies
    // keep that suffix. Both values must be found from these two files alone.
    UserDefault* copied = UserDefault::open(copy);
    EXPECT_EQ(copied->getIntegerForKey("MyMultiLanguageID"), 7);
    EXPECT_TRUE(copied->getBoolForKey("IsLocalAppLanguage"));
}

}  // namespace
}  // namespace engine
