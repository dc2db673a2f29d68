#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/store/StoreDatabase.h"
#include "engine/store/StoreTest.h"
#include "host/web/StoreMerge.h"

// A page saves the store by writing the keys it changed into the copy another tab may have
// saved meanwhile: the changed keys take this process's values, every other key keeps the
// copy's, and a copy that is missing or damaged still ends up holding the changes.
namespace web {
namespace {
using engine::StoreDatabase;
using engine::StoredValue;
using engine::UserDefault;

class StoreMergeTest : public StoreTest {
protected:
    // The copy another tab saved.
    void writeCopy(const std::vector<StoreDatabase::Row>& rows) {
        std::vector<StoreDatabase::Row> read;
        auto copyStore = StoreDatabase::open(copy, read);
        ASSERT_TRUE(copyStore);
        std::vector<StoreDatabase::Entry> entries(rows.begin(), rows.end());
        std::vector<const StoreDatabase::Entry*> pointers;
        for (const auto& entry : entries) pointers.push_back(&entry);
        ASSERT_EQ(copyStore->write(pointers), StoreDatabase::WriteResult::Written);
    }

    std::vector<StoreDatabase::Row> readCopy() {
        std::vector<StoreDatabase::Row> rows;
        StoreDatabase::open(copy, rows);
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return rows;
    }

    std::string copy = folder.file("stored-copy.sqlite");
};

TEST_F(StoreMergeTest, ChangedKeysTakeThisTabsValuesAndTheOthersKeepTheCopys) {
    writeCopy({{"MyMultiLanguageID", StoredValue(3)},
               {"IsLocalAppLanguage", StoredValue(true)},
               {"Scale_Ratio", StoredValue(0.5f)}});
    UserDefault* store = UserDefault::open(file);
    store->setFloatForKey("Scale_Ratio", 1.0f);       // changed here
    store->setIntegerForKey("MyMultiLanguageID", 0);  // read long ago, not changed since
    store->setStringForKey("SpineIndex", "7");        // new here
    std::string reason;
    ASSERT_TRUE(StoreMerge::into(copy, {"Scale_Ratio", "SpineIndex", "NeverSet"}, reason)) << reason;
    EXPECT_EQ(readCopy(), (std::vector<StoreDatabase::Row>{{"IsLocalAppLanguage", StoredValue(true)},
                                                           {"MyMultiLanguageID", StoredValue(3)},
                                                           {"Scale_Ratio", StoredValue(1.0f)},
                                                           {"SpineIndex", StoredValue(std::string("7"))}}))
        << "the other tab's language stays; a key named but never set is left out";
}

TEST_F(StoreMergeTest, AMissingOrDamagedCopyStillTakesTheChanges) {
    UserDefault* store = UserDefault::open(file);
    store->setIntegerForKey("MyMultiLanguageID", 4);
    for (const bool damaged : {false, true}) {
        std::filesystem::remove(copy);
        if (damaged) std::ofstream(copy) << "not a database at all, written by a broken save";
        std::string reason;
        ASSERT_TRUE(StoreMerge::into(copy, {"MyMultiLanguageID"}, reason)) << reason;
        EXPECT_EQ(readCopy(), (std::vector<StoreDatabase::Row>{{"MyMultiLanguageID", StoredValue(4)}}))
            << (damaged ? "damaged copy" : "missing copy");
    }
}

}  // namespace
}  // namespace web
