// Skeletons and atlases beyond what the engine reads: refused whole with one line, and not read
// again in the process.
#include <filesystem>
#include <functional>
#include <string>

#include "SkeletonFixture.h"
#include "engine/skeleton/SkeletonLimits.h"
#include "support/FileBytes.h"

namespace engine {
namespace {

using Limits = SkeletonLimits;

// Joins item(0) to item(count - 1), with the separator only between items; a count of 0 gives an
// empty string.
std::string listOf(std::size_t count, const std::function<std::string(std::size_t)>& item,
                   const char* separator = ",") {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += (i ? separator : "") + item(i);
    return text;
}

// The root counts as one of the bones, so bones(3) lists root, b0 and b1. `count` must be at least
// 1, because count - 1 is unsigned and would wrap at 0.
std::string bones(std::size_t count) {
    return R"({"bones": [{"name": "root"})" + std::string(count > 1 ? "," : "") +
           listOf(count - 1,
                  [](std::size_t i) { return R"({"name": "b)" + std::to_string(i) + R"(", "parent": "root"})"; }) +
           "]}";
}
// The single root bone carries all the slots, so only the slot count grows with `count`.
std::string slots(std::size_t count) {
    return R"({"bones": [{"name": "root"}], "slots": [)" +
           listOf(count, [](std::size_t i) { return R"({"name": "s)" + std::to_string(i) + R"(", "bone": "root"})"; }) +
           "]}";
}
std::string skins(std::size_t count) {
    return R"({"bones": [{"name": "root"}], "skins": [)" +
           listOf(count, [](std::size_t i) { return R"({"name": "k)" + std::to_string(i) + R"("})"; }) + "]}";
}
// The animations are empty objects under distinct names, which keeps the file small and other
// limits out of reach.
std::string animations(std::size_t count) {
    return R"({"bones": [{"name": "root"}], "animations": {)" +
           listOf(count, [](std::size_t i) { return R"("a)" + std::to_string(i) + R"(": {})"; }) + "}}";
}
// One animation whose timelines are spread over 10 bones.
std::string timelines(std::size_t count) {
    std::string bonesText = R"({"name": "root"})";
    std::string animated;
    for (std::size_t bone = 0; bone < 10; ++bone) {
        // The first count % 10 bones take one extra: 23 timelines become 3 each on three bones and
        // 2 each on the other seven. The total is exact, which a test of one over the limit
        // depends on.
        const std::size_t here = count / 10 + (bone < count % 10);
        bonesText += R"(, {"name": "b)" + std::to_string(bone) + R"(", "parent": "root"})";
        // Numbering the timelines keeps the keys within one bone's object distinct.
        animated += std::string(bone ? "," : "") + R"("b)" + std::to_string(bone) + R"(": {)" +
                    listOf(here, [](std::size_t i) { return R"("rotate)" + std::to_string(i) + R"(": [])"; }) + "}";
    }
    return R"({"bones": [)" + bonesText + R"(], "animations": {"Run": {"bones": {)" + animated + "}}}}";
}
// One page holds all the regions. They overlap at (0, 0), so any number fits the 16 by 16 page,
// and they need no separator because each ends its own line.
std::string regions(std::size_t count) {
    return "\nhero.png\nsize: 16,16\n" +
           listOf(
               count, [](std::size_t i) { return "r" + std::to_string(i) + "\n  xy: 0, 0\n  size: 1, 1\n"; }, "");
}
// The blank line at the start of each block sets it off as a new page. All pages name the same
// picture, so one hero.png serves any count.
std::string pages(std::size_t count) {
    return listOf(
        count, [](std::size_t) { return "\nhero.png\nsize: 16,16\n"; }, "");
}
const char* const kMinimalJson = R"({"bones": [{"name": "root"}]})";
const char* const kMinimalAtlas = "\nhero.png\nsize: 16,16\n";

// Each case sets one of the two generators and leaves the other null, so only one file of the pair
// nears a limit.
struct LimitCase {
    const char* what;
    std::function<std::string(std::size_t)> json;   // null: the minimal skeleton
    std::function<std::string(std::size_t)> atlas;  // null: the minimal atlas
    std::size_t limit;
    const char* refusal;  // how the refusal counts, after the count
};

class SkeletonLimitTest : public SkeletonTest, public ::testing::WithParamInterface<LimitCase> {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        // Both the minimal and the generated atlases name hero.png, so the picture has to lie
        // beside them for a load within the limit to succeed.
        std::filesystem::copy_file(fixtureFile("hero.png"), tempDir() + "/hero.png");
    }
    // A skeleton whose file lists `count` of the case's items.
    SkeletonData* load(std::size_t count) {
        const LimitCase& c = GetParam();
        // Naming the files after the count makes each count its own pair, so a remembered failure
        // can't answer for another load, and lets the test find the refused file's name in the
        // warning.
        const std::string name = std::to_string(count);
        test_files::writeAll(tempDir() + "/" + name + ".json", c.json ? c.json(count) : kMinimalJson);
        test_files::writeAll(tempDir() + "/" + name + ".atlas", c.atlas ? c.atlas(count) : kMinimalAtlas);
        return SkeletonData::createFromFiles(tempDir() + "/" + name + ".json", tempDir() + "/" + name + ".atlas", 1);
    }
};

TEST_P(SkeletonLimitTest, TakesTheLimitAndRefusesOneMoreWithOneLine) {
    const LimitCase& c = GetParam();
    EXPECT_NE(load(c.limit), nullptr);
    // The streamed front() is evaluated only if the check fails, when there is at least one
    // warning to show.
    EXPECT_TRUE(skeletonWarnings().empty()) << skeletonWarnings().front();

    EXPECT_EQ(load(c.limit + 1), nullptr);
    const auto warnings = skeletonWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    // The line must name the file, the count found and the limit: for a limit of 100 bones it
    // would contain "101.json", "101 bones" and "100".
    EXPECT_NE(warnings[0].find(std::to_string(c.limit + 1) + ".json"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(std::to_string(c.limit + 1) + " " + c.refusal), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(std::to_string(c.limit)), std::string::npos) << warnings[0];
}

// The `what` texts become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Limits, SkeletonLimitTest,
    ::testing::Values(LimitCase{"bones", bones, nullptr, Limits::kBones, "bones"},
                      LimitCase{"slots", slots, nullptr, Limits::kSlots, "slots"},
                      LimitCase{"skins", skins, nullptr, Limits::kSkins, "skins"},
                      LimitCase{"animations", animations, nullptr, Limits::kAnimations, "animations"},
                      LimitCase{"timelines", timelines, nullptr, Limits::kTimelinesPerAnimation, "timelines"},
                      LimitCase{"atlas_regions", nullptr, regions, Limits::kAtlasRegions, "regions"},
                      LimitCase{"atlas_pages", nullptr, pages, Limits::kAtlasPages, "pages"}),
    [](const auto& info) { return std::string(info.param.what); });

class SkeletonFileLimitTest : public SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        std::filesystem::copy_file(fixtureFile("hero.png"), tempDir() + "/hero.png");
        // The tests below overwrite one of these two valid files at a time, so a refusal can be
        // pinned on the file that was changed.
        json = tempDir() + "/big.json";
        atlas = tempDir() + "/big.atlas";
        test_files::writeAll(json, kMinimalJson);
        test_files::writeAll(atlas, kMinimalAtlas);
    }
    std::string json, atlas;
};

// Refused by their size alone, before a byte is parsed.
TEST_F(SkeletonFileLimitTest, FilesLargerThanTheLimitAreNotRead) {
    // Trailing spaces are valid JSON, so nothing but the size can get this file refused; it
    // exceeds the limit by the length of the minimal text.
    test_files::writeAll(json, kMinimalJson + std::string(Limits::kFileBytes, ' '));
    EXPECT_EQ(SkeletonData::createFromFiles(json, atlas, 1), nullptr);
    // The skeleton is made small again so that the second refusal is the atlas's.
    test_files::writeAll(json, kMinimalJson);
    test_files::writeAll(atlas, kMinimalAtlas + std::string(Limits::kAtlasBytes, '\n'));
    const std::string otherAtlas = tempDir() + "/other.atlas";
    // The first pair has already failed and is remembered, so the large atlas needs a new name to
    // be looked at and to log its own warning.
    std::filesystem::copy_file(atlas, otherAtlas);
    EXPECT_EQ(SkeletonData::createFromFiles(json, otherAtlas, 1), nullptr);
    const auto warnings = skeletonWarnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find(std::to_string(Limits::kFileBytes) + " read"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find(std::to_string(Limits::kAtlasBytes) + " read"), std::string::npos) << warnings[1];
}

// A character a page asks for ten times is read once when it fails: no second parse, no
// second line, even though the file has been mended since (the process keeps its verdict).
TEST_F(SkeletonFileLimitTest, AFailedPairIsRememberedAndNotReadAgain) {
    // One bone over the limit is a simple way to make a file that is refused.
    test_files::writeAll(json, bones(Limits::kBones + 1));
    for (int use = 0; use < 10; ++use) EXPECT_EQ(SkeletonData::createFromFiles(json, atlas, 1), nullptr) << use;
    EXPECT_EQ(skeletonWarnings().size(), 1u);
    test_files::writeAll(json, kMinimalJson);
    EXPECT_EQ(SkeletonData::createFromFiles(json, atlas, 1), nullptr);
    EXPECT_EQ(skeletonWarnings().size(), 1u);
    // Another atlas makes another pair.
    const std::string otherAtlas = tempDir() + "/other.atlas";
    test_files::writeAll(otherAtlas, kMinimalAtlas);
    // The same skeleton path now loads, so the verdict is kept for the pair and not for the
    // skeleton file alone.
    EXPECT_NE(SkeletonData::createFromFiles(json, otherAtlas, 1), nullptr);
}

}  // namespace
}  // namespace engine
