// The skeleton data cache and its bookkeeping in the store.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppGlobals.h"
#include "BookTest.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonDataCache.h"

using engine::SkeletonAnimation;
using engine::SkeletonDataCache;
namespace fs = std::filesystem;

// Gives each test its own copies of the skeleton files and a launched app, so that files can be
// deleted to tell a cached skeleton from one that is read again.
class SkeletonDataCacheTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        // Copies the test may delete, found before the fixtures themselves are.
        copies = tempDir() + "/skeletons";
        // Creates one level only, so tempDir() must already exist. The copies below throw if a
        // target file is already there, so the directory has to start out without them.
        fs::create_directory(copies);
        for (const char* file : {"squirrel.json", "squirrel.atlas", "acorn.json", "acorn.atlas", "critter.png"})
            fs::copy_file(PB_SOURCE_DIR "/tests/book/data/" + std::string(file), copies + "/" + file);
        engine::FileUtils::getInstance()->setSearchPaths({copies});
        launch();
    }

    void deleteCopies() {
        for (const auto& entry : fs::directory_iterator(copies)) fs::remove(entry.path());
    }

    // Uses the same names and scale on each call, so a repeated call asks for the same cache
    // entry.
    static SkeletonAnimation* squirrel() {
        return SkeletonDataCache::createSkeleton("squirrel.json", "squirrel.atlas", 1);
    }
    static SkeletonAnimation* acorn() { return SkeletonDataCache::createSkeleton("acorn.json", "acorn.atlas", 1); }

    std::string copies;
};

TEST_F(SkeletonDataCacheTest, TwoAtlasesTakeSlotsOneAndTwo) {
    SkeletonAnimation* first = squirrel();
    SkeletonAnimation* second = acorn();

    ASSERT_NE(first->getSkeletonData(), nullptr);
    ASSERT_NE(second->getSkeletonData(), nullptr);
    // `mydata` holds the shared data by slot, and the stored SpineDataIndexNumber of an atlas is
    // the index into it. Slots are handed out from 1.
    EXPECT_EQ(mydata[1], first->getSkeletonData());
    EXPECT_EQ(mydata[2], second->getSkeletonData());
    EXPECT_TRUE(store().getBoolForKey("SpineDataFlag_squirrel.atlas"));
    EXPECT_TRUE(store().getBoolForKey("SpineDataFlag_acorn.atlas"));
    EXPECT_EQ(store().getIntegerForKey("SpineDataIndexNumber_squirrel.atlas"), 1);
    EXPECT_EQ(store().getIntegerForKey("SpineDataIndexNumber_acorn.atlas"), 2);
    // Atlas names are listed under numeric keys from 1000 up, in the order they were cached.
    EXPECT_EQ(store().getStringForKey("1000"), "squirrel.atlas");
    EXPECT_EQ(store().getStringForKey("1001"), "acorn.atlas");
    // Both counters point at the next free place: after slots 1 and 2 comes 3, and after keys 1000
    // and 1001 comes 1002.
    EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 3);
    EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1002);
}

TEST_F(SkeletonDataCacheTest, SecondCreationComesFromMemory) {
    SkeletonAnimation* first = squirrel();
    deleteCopies();
    // Forgets the writes of the first creation, so the empty list below proves that a cache hit
    // writes nothing to the store.
    storeWrites.writes.clear();

    SkeletonAnimation* second = squirrel();

    EXPECT_EQ(second->getSkeletonData(), first->getSkeletonData());
    EXPECT_TRUE(logs->contains("squirrel.atlas Created From Cache Animations "));
    EXPECT_TRUE(storeWrites.writes.empty());
    EXPECT_NE(second->findAnimation("Idle"), nullptr);
}

TEST_F(SkeletonDataCacheTest, CachedSkeletonOutlivesTheSceneThatFirstShowedIt) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(squirrel());
    runScene(scene);
    // Replaces the scene that owns the first node. The cached data must not go away with that
    // node, or the next creation would hand out a dead pointer.
    runScene(engine::Scene::create());
    step(2);
    deleteCopies();

    SkeletonAnimation* again = squirrel();
    engine::Scene* next = engine::Scene::create();
    next->addChild(again);
    runScene(next);
    // Playing the animation and reading slots and bounds goes through the shared data itself,
    // which a mere pointer comparison would not do.
    again->setAnimation(0, "Idle", true);
    step(10);

    ASSERT_NE(again->getSkeletonData(), nullptr);
    EXPECT_EQ(again->getSlots().size(), 1u);
    EXPECT_GT(again->getBoundingBox().size.width, 0);
}

TEST_F(SkeletonDataCacheTest, RestartReadsTheFilesAgain) {
    // Kept only as an address to compare with; it is not dereferenced after the restart.
    engine::SkeletonData* before = squirrel()->getSkeletonData();
    restartStore();
    launch();
    // Removes earlier lines, so the check below speaks only of the creation after the restart.
    logs->clear();

    SkeletonAnimation* after = squirrel();

    EXPECT_FALSE(logs->contains("squirrel.atlas Created From Cache Animations "));
    ASSERT_NE(after->getSkeletonData(), nullptr);
    EXPECT_NE(after->getSkeletonData(), before);
    // Numbering starts over: the atlas gets slot 1 and key 1000 again, not slot 2 and key 1001.
    EXPECT_EQ(store().getIntegerForKey("SpineDataIndexNumber_squirrel.atlas"), 1);
    EXPECT_EQ(store().getStringForKey("1000"), "squirrel.atlas");
}

TEST_F(SkeletonDataCacheTest, KeyIsTheAtlasNameAlone) {
    SkeletonAnimation* first = squirrel();

    // On a hit the JSON name and the scale play no part: this asks for the acorn at 0.5 and gets
    // the squirrel's data loaded at 1. SpineIndex stays at 2, as only slot 1 is taken.
    SkeletonAnimation* otherJson = SkeletonDataCache::createSkeleton("acorn.json", "squirrel.atlas", 0.5f);

    EXPECT_EQ(otherJson->getSkeletonData(), first->getSkeletonData());
    EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 2);
}

namespace {
struct UnreadableCase {
    const char* name;
    const char* json;
    const char* atlas;
};
// Each row breaks one input: an atlas that does not exist, a JSON that does not exist, and an
// atlas name whose file exists but holds a picture.
const UnreadableCase kUnreadable[] = {
    {"MissingAtlas", "squirrel.json", "nowhere.atlas"},
    {"MissingJson", "nowhere.json", "squirrel.atlas"},
    {"AtlasIsNoAtlas", "squirrel.json", "critter.png"},
};
class UnreadableSkeletonTest : public SkeletonDataCacheTest, public ::testing::WithParamInterface<UnreadableCase> {};
}  // namespace

TEST_P(UnreadableSkeletonTest, GivesAnEmptyNodeAndCachesNothing) {
    const UnreadableCase& c = GetParam();
    // Launching may already have written to the store; from here on only the failed creation could
    // add a write.
    storeWrites.writes.clear();

    SkeletonAnimation* node = SkeletonDataCache::createSkeleton(c.json, c.atlas, 1);

    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getSkeletonData(), nullptr);
    EXPECT_TRUE(storeWrites.writes.empty());
    // A node without data must tolerate being animated and answer null, since callers get a node
    // even when loading failed.
    EXPECT_EQ(node->setAnimation(0, "Idle", true), nullptr);
    // The next try reads again and, with the files there, caches.
    SkeletonAnimation* good = SkeletonDataCache::createSkeleton("squirrel.json", "squirrel.atlas", 1);
    // The good skeleton lands in slot 1, so the failed try did not use up a slot.
    EXPECT_EQ(mydata[1], good->getSkeletonData());
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSkeletonTest, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonDataCacheTest, LastSlotIsUsedAndLaterAtlasesStayUncached) {
    // Moves the counter to the last slot instead of loading 198 atlases. The squirrel takes 199
    // and the counter becomes 200, which means full, so the acorn finds no room.
    store().setIntegerForKey("SpineIndex", 199);

    SkeletonAnimation* last = squirrel();
    SkeletonAnimation* overflow = acorn();
    SkeletonAnimation* overflowAgain = acorn();

    EXPECT_EQ(mydata[199], last->getSkeletonData());
    EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 200);
    ASSERT_NE(overflow->getSkeletonData(), nullptr);
    // Without a slot each creation loads its own data, so two acorns do not share a pointer as
    // cached ones would.
    EXPECT_NE(overflowAgain->getSkeletonData(), overflow->getSkeletonData());
    EXPECT_FALSE(store().getBoolForKey("SpineDataFlag_acorn.atlas"));
    EXPECT_EQ(store().getStringForKey("1001"), "");
    // Two creations overflowed, yet the message is logged once.
    EXPECT_EQ(logs->count("skeleton cache full: acorn.atlas and later atlases are loaded uncached"), 1u);
}

TEST_F(SkeletonDataCacheTest, FlagWithoutItsSlotIsAMiss) {
    // A process that died between two of its flushed writes.
    store().setBoolForKey("SpineDataFlag_acorn.atlas", true);
    // The store now promises a hit in slot 150, while the slot itself is empty. Trusting the flag
    // alone would give a node without data.
    store().setIntegerForKey("SpineDataIndexNumber_acorn.atlas", 150);
    mydata[150] = nullptr;

    SkeletonAnimation* node = acorn();

    ASSERT_NE(node->getSkeletonData(), nullptr);
    EXPECT_FALSE(logs->contains("acorn.atlas Created From Cache Animations "));
    // The miss is cached like a first load: the next free slot, 1, overwrites the stale 150.
    EXPECT_EQ(store().getIntegerForKey("SpineDataIndexNumber_acorn.atlas"), 1);
    EXPECT_EQ(mydata[1], node->getSkeletonData());
}
