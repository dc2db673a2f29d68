/*
 * Loads the generated characters found in the asset folder through the real node class, poses
 * their animations at the midpoint and checks for a bounding box with some width and height, or
 * skips when there are no characters.
 */
#include <filesystem>
#include <string>

#include "SkeletonFixture.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {
namespace {

using GeneratedSkeletonsTest = SkeletonTest;

// Every character the asset generator wrote loads, poses and has something to hit.
TEST_F(GeneratedSkeletonsTest, EveryGeneratedCharacterLoadsWithABox) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int characters = 0;
    // With the error code, a missing folder gives an empty walk rather than an exception, so the
    // test reaches the skip below.
    for (const auto& entry : fs::directory_iterator(PB_ASSET_DIR, ec)) {
        fs::path atlas = entry.path();
        atlas.replace_extension(".atlas");
        // A character is a .json with an .atlas of the same stem beside it; other files are passed
        // over.
        if (entry.path().extension() != ".json" || !fs::exists(atlas)) continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++characters;
        SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile(entry.path().string(), atlas.string(), 1);
        ASSERT_NE(node->getState(), nullptr);
        ASSERT_FALSE(node->animations().empty());
        for (const SkeletonAnimationClip* clip : node->animations()) {
            EXPECT_GT(clip->getDuration(), 0) << clip->getName();
            EXPECT_NE(node->setAnimation(1, clip->getName(), true), nullptr);
            node->update(clip->getDuration() / 2);
            const Rect box = node->getBoundingBox();
            EXPECT_GT(box.size.width, 0) << clip->getName();
            EXPECT_GT(box.size.height, 0) << clip->getName();
        }
    }
    if (characters == 0) GTEST_SKIP() << "no generated assets in " << PB_ASSET_DIR;
    EXPECT_TRUE(skeletonWarnings().empty());
}

}  // namespace
}  // namespace engine
