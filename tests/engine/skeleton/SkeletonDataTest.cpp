/*
 * Checks what the loader makes of skeleton and atlas files, and how it fails. The first tests load
 * the hand-made files and read bones, slots, animations, regions and skins from the result. The
 * parameterised ones write broken JSON or atlas text into a temporary folder, or name an absent
 * file, and expect null data with a single warning that names the JSON file and the reason.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "engine/skeleton/RegionAttachment.h"

namespace engine {
namespace {

using SkeletonDataTest = SkeletonTest;

TEST_F(SkeletonDataTest, ReadsBonesSlotsAndSetupAttachments) {
    SkeletonData* data = loadHero();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->getBones().size(), 3u);
    const BoneData& hip = data->getBones()[1];
    // A parent is an index into the same list and must stand before its child there;
    // ParentNotListedBefore below covers the refusal.
    EXPECT_EQ(hip.parent, 0);
    EXPECT_FLOAT_EQ(hip.rotation, 90);
    EXPECT_FLOAT_EQ(hip.scaleX, 2);
    EXPECT_FLOAT_EQ(hip.scaleY, 1);  // absent: 1

    std::vector<std::string> slotNames;
    for (const SlotData& slot : data->getSlots()) slotNames.push_back(slot.name);
    // File order, with names told apart by case. The checks below rely on these indices.
    EXPECT_EQ(slotNames, (std::vector<std::string>{"body", "arm", "Arm", "hat", "badge"}));
    const auto& slots = data->getSlots();
    ASSERT_NE(slots[1].attachment, nullptr);
    EXPECT_EQ(slots[1].attachment->getName(), "armpiece");  // drawn from the region its path names
    EXPECT_EQ(&slots[1].attachment->getRegion(), data->getAtlas()->findRegion("arm"));
    EXPECT_EQ(slots[2].attachment, nullptr);  // null in the file
    EXPECT_EQ(slots[3].attachment, nullptr);  // a mesh: not drawn
    EXPECT_EQ(slots[3].color, (Color4F{128 / 255.0f, 1, 0, 1}));
    EXPECT_EQ(slots[4].blend, BlendMode::Additive);
}

TEST_F(SkeletonDataTest, KeepsAnimationsInFileOrderWithTheirDurations) {
    SkeletonData* data = loadHero();
    ASSERT_NE(data, nullptr);
    struct Expected {
        std::string name;
        float duration;
    };
    // Not alphabetical; "Idle" and "idle" are two animations. Blink ends with its event key.
    const std::vector<Expected> expected = {{"Walk", 1.0f}, {"Idle", 0.5f}, {"idle", 2.0f}, {"Blink", 0.4f}};
    ASSERT_EQ(data->getAnimations().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(data->getAnimations()[i]->getName(), expected[i].name);
        EXPECT_FLOAT_EQ(data->getAnimations()[i]->getDuration(), expected[i].duration);
        // Lookup by name gives the same object as the list, not a copy.
        EXPECT_EQ(data->findAnimation(expected[i].name), data->getAnimations()[i]);
    }
    EXPECT_EQ(data->findAnimation("IDLE"), nullptr);
}

TEST_F(SkeletonDataTest, ReadsAtlasRegionsIntoTextureCoordinates) {
    SkeletonData* data = loadHero();
    ASSERT_NE(data, nullptr);
    const Atlas* atlas = data->getAtlas();
    ASSERT_EQ(atlas->getPages().size(), 1u);
    EXPECT_EQ(atlas->getPages()[0].texture->getPixelsWide(), 16);
    const AtlasRegion* arm = atlas->findRegion("arm");
    ASSERT_NE(arm, nullptr);
    // Stored turned: 2 wide and 4 high in the page.
    EXPECT_TRUE(arm->rotate);
    // On a 16-pixel page u 0.5..0.625 is pixels 8..10, the 2-wide side, and v 0..0.25 is the
    // 4-high side, counted from the top of the page.
    EXPECT_FLOAT_EQ(arm->u0, 0.5f);
    EXPECT_FLOAT_EQ(arm->u1, 0.625f);
    EXPECT_FLOAT_EQ(arm->v0, 0.0f);
    EXPECT_FLOAT_EQ(arm->v1, 0.25f);
    const AtlasRegion* badge = atlas->findRegion("badge");
    ASSERT_NE(badge, nullptr);
    // The region keeps its size before trimming, 6, and the margin of 1, from which drawing
    // restores the place of the 4 stored pixels.
    EXPECT_FLOAT_EQ(badge->originalWidth, 6);
    EXPECT_FLOAT_EQ(badge->offsetX, 1);
    EXPECT_EQ(atlas->findRegion("cape"), nullptr);
}

TEST_F(SkeletonDataTest, LoadScaleMultipliesPositionsAndSizes) {
    SkeletonData* data = loadHero(2);
    ASSERT_NE(data, nullptr);
    // At load scale 1 the hip stands at (10, 20) and the body is 8 by 4; a load scale of 2 doubles
    // these.
    EXPECT_FLOAT_EQ(data->getBones()[1].x, 20);
    EXPECT_FLOAT_EQ(data->getBones()[1].y, 40);
    EXPECT_FLOAT_EQ(data->getBones()[1].scaleX, 2);  // scales are not positions
    const RegionAttachment::Placement& body = data->getSlots()[0].attachment->getPlacement();
    EXPECT_FLOAT_EQ(body.width, 16);
    EXPECT_FLOAT_EQ(body.height, 8);
}

TEST_F(SkeletonDataTest, AcceptsTheOlderObjectSkinLayout) {
    // Skins here are an object rather than the array of named skins seen in RegionMissingInAtlas
    // below; either layout must end in attachments on the slots.
    SkeletonData* data = SkeletonData::createFromFiles(fixtureFile("legacy.json"), fixtureFile("hero.atlas"), 1);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->getSkins().size(), 1u);
    EXPECT_EQ(data->getDefaultSkin()->getName(), "default");
    ASSERT_NE(data->getSlots()[0].attachment, nullptr);
    EXPECT_FLOAT_EQ(data->getSlots()[0].attachment->getPlacement().width, 8);
    EXPECT_TRUE(skeletonWarnings().empty());
}

// One broken load. The warning must contain each fragment in `reason`, in whatever order; `title`
// names the test case.
struct BadLoad {
    const char* title;
    const char* json;   // written to the temporary folder; null: no file
    const char* atlas;  // written to the temporary folder; null: the hero atlas
    std::vector<std::string> reason;
    bool atlasMissing = false;
};

class SkeletonLoadErrorTest : public SkeletonTest, public ::testing::WithParamInterface<BadLoad> {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        // Puts the page picture beside the atlas files written here, so a case that names hero.png
        // fails for the fault it is about and not for a missing picture.
        std::filesystem::copy_file(fixtureFile("hero.png"), tempDir() + "/hero.png");
    }
    std::string write(const std::string& name, const char* text) {
        const std::string path = tempDir() + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the text is written
        // out before a loader opens the file.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_P(SkeletonLoadErrorTest, GivesNoDataAndOneWarningNamingFileAndReason) {
    const BadLoad& bad = GetParam();
    const std::string json = bad.json ? write("bad.json", bad.json) : tempDir() + "/absent.json";
    std::string atlas = bad.atlas ? write("bad.atlas", bad.atlas) : fixtureFile("hero.atlas");
    if (bad.atlasMissing) atlas = "absent.atlas";
    // Lines logged during set-up must not count towards the single line expected below.
    logs->clear();

    EXPECT_EQ(SkeletonData::createFromFiles(json, atlas, 1), nullptr);

    // Lines count here whatever their tag or level, so a failed load may not log a second message
    // elsewhere. The filtered check then shows that the one line is a skeleton warning.
    ASSERT_EQ(logs->lines().size(), 1u);
    const auto warnings = skeletonWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    // The JSON file is named even when the atlas is at fault.
    EXPECT_NE(warnings[0].find(bad.json ? "bad.json" : "absent.json"), std::string::npos) << warnings[0];
    if (bad.atlasMissing) {
        EXPECT_NE(warnings[0].find("atlas 'absent.atlas'"), std::string::npos) << warnings[0];
    }
    for (const std::string& fragment : bad.reason)
        EXPECT_NE(warnings[0].find(fragment), std::string::npos) << warnings[0];
}

// Just one root bone, so the cases using it fail through their atlas.
const char* const kMinimalJson = R"({"bones": [{"name": "root"}]})";

// The fragments tie a case to its own fault rather than to just some failure: in KeysOutOfOrder
// the times 1 and 0.5 run backwards, and in ParentNotListedBefore the hip exists but comes after
// the arm that names it.
INSTANTIATE_TEST_SUITE_P(
    Files, SkeletonLoadErrorTest,
    ::testing::Values(
        BadLoad{"MissingJson", nullptr, nullptr, {"not found"}},
        BadLoad{"MissingAtlas", kMinimalJson, nullptr, {"not found"}, true},
        BadLoad{"JsonSyntaxError", R"({"bones": [ {"name": "root"} })", nullptr, {"JSON error"}},
        BadLoad{"RegionMissingInAtlas",
                R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "ghost"}],
                    "skins": [{"name": "default", "attachments": {"s": {"ghost": {"width": 2, "height": 2}}}}]})",
                nullptr,
                {"region 'ghost' is missing from the atlas"}},
        BadLoad{"ParentNotListedBefore",
                R"({"bones": [{"name": "arm", "parent": "hip"}, {"name": "hip"}]})",
                nullptr,
                {"bone 'arm'", "parent 'hip'"}},
        BadLoad{"NumberAsText", R"({"bones": [{"name": "root", "x": "far"}]})", nullptr, {"'x' is not a number"}},
        BadLoad{"BadColour",
                R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "red"}]})",
                nullptr,
                {"slot 's'", "colour"}},
        BadLoad{
            "SlotOnUnknownBone", R"({"slots": [{"name": "s", "bone": "nobody"}]})", nullptr, {"unknown bone 'nobody'"}},
        BadLoad{"AnimationOfUnknownBone",
                R"({"bones": [{"name": "root"}], "animations": {"Run": {"bones": {"leg": {"rotate": []}}}}})",
                nullptr,
                {"animation 'Run'", "unknown bone 'leg'"}},
        BadLoad{"KeysOutOfOrder",
                R"({"bones": [{"name": "root"}],
                    "animations": {"Run": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
                nullptr,
                {"keys out of time order"}},
        BadLoad{"PagePictureMissing",
                kMinimalJson,
                "absent.png\nsize: 4,4\nr\n  xy: 0, 0\n  size: 1, 1\n",
                {"page picture 'absent.png' is missing"}},
        BadLoad{"BadRegionNumbers", kMinimalJson, "\nhero.png\nr\n  xy: zero, 0\n", {"region 'r'", "bad xy"}}),
    [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace engine
