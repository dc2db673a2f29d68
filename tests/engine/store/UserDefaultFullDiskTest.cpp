// A data folder with little room: the store's log must not eat it, and a change the store can
// hold is never lost to it.
#include <gtest/gtest.h>

#include <string>

#include "LoggedText.h"
#include "StoreTest.h"
#include "engine/base/Log.h"
#include "engine/store/UserDefault.h"
#include "support/FaultyDisk.h"

namespace engine {
namespace {

class UserDefaultFullDiskTest : public StoreTest {
protected:
    std::size_t storeWarnings() const {
        std::size_t count = 0;
        for (const auto& line : logSink->lines()) count += line.level == LogLevel::Warning && line.tag == "UserDefault";
        return count;
    }
};

// A launch that writes its bookkeeping one commit per key, as a careless caller may: every
// commit adds a page to the log.
void writeKeyByKey(UserDefault* store, int atlases) {
    for (int n = 0; n < atlases; ++n) {
        const std::string atlas = "atlas" + std::to_string(n) + ".atlas";
        store->setBoolForKey(("SpineDataFlag_" + atlas).c_str(), false);
        store->flush();
        store->setStringForKey(std::to_string(1000 + n).c_str(), atlas);
        store->flush();
        store->setIntegerForKey("SpineResetData", 1001 + n);
        store->flush();
    }
}

class UserDefaultNearlyFullDisk : public UserDefaultFullDiskTest, public ::testing::WithParamInterface<int> {};

// Hundreds of commits, then a language pick, with only this many kilobytes free: the pick and
// everything before it are in the file after the close.
TEST_P(UserDefaultNearlyFullDisk, KeepsEveryChangeTheStoreCanHold) {
    {
        FaultyDisk disk(GetParam() * 1024);
        UserDefault* store = UserDefault::open(file);
        writeKeyByKey(store, 80);
        store->setBoolForKey("IsLocalAppLanguage", true);
        store->setIntegerForKey("MyMultiLanguageID", 10);
        store->flush();
        UserDefault::close();
        EXPECT_GT(disk.room(), 0);
    }
    EXPECT_EQ(storeWarnings(), 0u);
    UserDefault* store = UserDefault::open(file);
    EXPECT_TRUE(store->getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(store->getIntegerForKey("MyMultiLanguageID"), 10);
    EXPECT_EQ(store->getIntegerForKey("SpineResetData"), 1080);
    EXPECT_EQ(store->getStringForKey("1079"), "atlas79.atlas");
}

INSTANTIATE_TEST_SUITE_P(FreeKilobytes, UserDefaultNearlyFullDisk, ::testing::Values(64, 160));

// Values of several pages each, so that every write needs the disk to grow.
const std::string kPages(16 * 1024, 'p');

// No room at all for a while: every flush fails, one warning says so without promising what it
// cannot keep, and the changes go out when room comes back, at the close as at a flush. A second
// failing spell is told again.
TEST_F(UserDefaultFullDiskTest, ChangesWaitInMemoryAcrossFailingFlushes) {
    FaultyDisk disk;
    UserDefault* store = UserDefault::open(file);
    store->setIntegerForKey("SpineIndex", 1);
    store->flush();

    disk.setRoom(0);
    for (int n = 0; n < 30; ++n) {
        store->setStringForKey(("Key" + std::to_string(n)).c_str(), kPages + std::to_string(n));
        store->flush();
    }
    EXPECT_EQ(storeWarnings(), 1u);
    EXPECT_TRUE(loggedText(*logSink, LogLevel::Warning, "UserDefault", {"kept in memory", "tried again"}));
    EXPECT_FALSE(loggedText(*logSink, LogLevel::Warning, "UserDefault", {"later flush"}));

    disk.setRoom(FaultyDisk::kUnlimited);
    store->flush();
    // More than the log that the first spell's writes left could give back.
    const std::string large(1 << 20, 'q');
    disk.setRoom(0);
    store->setBoolForKey("IsLocalAppLanguage", true);
    store->setStringForKey("MyMultiLanguageID", large);
    store->flush();
    EXPECT_EQ(storeWarnings(), 2u) << "each failing spell is told once";

    disk.setRoom(FaultyDisk::kUnlimited);
    UserDefault::close();
    store = UserDefault::open(file);
    for (int n = 0; n < 30; ++n)
        EXPECT_TRUE(store->getStringForKey(("Key" + std::to_string(n)).c_str()) == kPages + std::to_string(n)) << n;
    EXPECT_TRUE(store->getStringForKey("MyMultiLanguageID") == large);
    EXPECT_TRUE(store->getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(storeWarnings(), 2u);
    UserDefault::close();  // before the disk goes
}

// When the close cannot write either, the log says what was lost rather than staying quiet.
TEST_F(UserDefaultFullDiskTest, ChangesTheCloseCannotWriteAreToldAsLost) {
    FaultyDisk disk;
    UserDefault* store = UserDefault::open(file);
    store->setIntegerForKey("SpineIndex", 1);
    store->flush();
    disk.setRoom(0);
    store->setStringForKey("MyMultiLanguageID", std::string(1 << 20, 'q'));
    UserDefault::close();
    EXPECT_TRUE(loggedText(*logSink, LogLevel::Warning, "UserDefault", {file, "1 changes", "lost"}));
}

}  // namespace
}  // namespace engine
