// Skeletons: each JSON, atlas and page hangs together and holds every animation the manifest
// lists for it, with its duration.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <simdjson.h>
#include <sstream>

#include "AssetFolder.h"
#include "PngHeader.h"

namespace {

// A picture's rectangle on the atlas page, in pixels.
struct AtlasRegion {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Atlas {
    std::string page;
    int width = 0, height = 0;
    std::map<std::string, AtlasRegion> regions;
};

// Reads line by line and carries the current region's name along, since the indented xy and size
// lines that follow do not repeat it. Lines of other kinds, such as further indented properties,
// are passed over.
Atlas readAtlas(const std::string& file) {
    Atlas atlas;
    std::istringstream in(AssetFolder::text(file));
    std::string line, region;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // The first line that is not empty is the page's picture. It has to be taken before the
        // other tests, because a bare file name would also pass as a region name.
        if (atlas.page.empty()) {
            atlas.page = line;
        } else if (line.rfind("size:", 0) == 0) {
            // Indentation tells the two sizes apart: "size:" at the start of a line is the page, "
            // size:" belongs to a region.
            std::sscanf(line.c_str(), "size: %d,%d", &atlas.width, &atlas.height);
        } else if (line.rfind("  xy:", 0) == 0) {
            std::sscanf(line.c_str(), "  xy: %d, %d", &atlas.regions[region].x, &atlas.regions[region].y);
        } else if (line.rfind("  size:", 0) == 0) {
            std::sscanf(line.c_str(), "  size: %d, %d", &atlas.regions[region].width, &atlas.regions[region].height);
        } else if (line[0] != ' ' && line.find(':') == std::string::npos) {
            region = line;
        }
    }
    return atlas;
}

// An animation lasts as long as its last key on any timeline.
double lastKeyTime(simdjson::dom::object timelines) {
    double last = 0;
    // Takes the largest time rather than the last key's, so keys need not be sorted. No keys at
    // all gives 0.
    for (auto [target, kinds] : timelines)
        for (auto [kind, keys] : kinds.get_object())
            for (auto key : keys.get_array()) last = std::max(last, double(key["time"].get_double()));
    return last;
}

// Flags that are set and not cleared again, so one object can gather what turns up across several
// skeletons.
struct KeyKinds {
    bool stepped = false, colour = false, attachment = false;
};

void noteKeyKinds(simdjson::dom::object animation, KeyKinds& seen) {
    for (auto [group, timelines] : animation)
        for (auto [target, kinds] : timelines.get_object())
            for (auto [kind, keys] : kinds.get_object()) {
                seen.colour |= kind == "color";
                seen.attachment |= kind == "attachment";
                for (auto key : keys.get_array()) {
                    std::string_view curve;
                    // A missing curve, or one that is not a string, makes get() return an error
                    // and simply does not count as stepped.
                    if (key["curve"].get(curve) == simdjson::SUCCESS && curve == "stepped") seen.stepped = true;
                }
            }
}

// An animation nests group, target, kind and keys; this peels off the group and lastKeyTime walks
// the rest.
double duration(simdjson::dom::object animation) {
    double last = 0;
    for (auto [group, timelines] : animation) last = std::max(last, lastKeyTime(timelines.get_object()));
    return last;
}

// Follows the references between the parts: slots name bones, skin attachments name atlas regions,
// and a slot names its starting attachment. Bones are read first because the slot checks need the
// full set of their names.
void expectStructure(const simdjson::dom::element& doc, const Atlas& atlas, const std::string& name) {
    std::set<std::string> bones;
    for (auto bone : doc["bones"].get_array()) {
        std::string_view parent;
        const bool hasParent = bone["parent"].get(parent) == simdjson::SUCCESS;
        // The set is empty just for the first bone, so this demands a root in first place and no
        // second root after it.
        EXPECT_EQ(hasParent, !bones.empty()) << name << ": the root comes first, every other bone has a parent";
        if (hasParent) {
            EXPECT_TRUE(bones.count(std::string(parent))) << name << ": parents come first";
        }
        // Added after the parent check, so a bone cannot pass as its own parent.
        bones.insert(std::string(bone["name"].get_string().value()));
    }
    auto attachments = doc["skins"].at(0)["attachments"];
    for (auto slot : doc["slots"].get_array()) {
        const std::string slotName(slot["name"].get_string().value());
        EXPECT_TRUE(bones.count(std::string(slot["bone"].get_string().value()))) << name << " " << slotName;
        for (auto [region, box] : attachments[slotName].get_object()) {
            const auto found = atlas.regions.find(std::string(region));
            // Guards the reads through found below. ASSERT leaves this function but not the
            // calling test, which goes on to the next skeleton.
            ASSERT_NE(found, atlas.regions.end()) << name << ": no atlas region " << region;
            EXPECT_EQ(found->second.width, int(box["width"].get_double())) << name << " " << region;
            // A region may touch the page's edge but not cross it.
            EXPECT_LE(found->second.x + found->second.width, atlas.width) << name << " " << region;
            EXPECT_LE(found->second.y + found->second.height, atlas.height) << name << " " << region;
        }
        // The attachment a slot starts with must be listed under that same slot in the first skin.
        EXPECT_EQ(attachments[slotName][slot["attachment"].get_string().value()].error(), simdjson::SUCCESS) << name;
    }
}

}  // namespace

TEST(Skeletons, AtlasPagesMatchTheirPictures) {
    for (const auto& entry : AssetFolder::manifest().ofKind("skeleton")) {
        const Atlas atlas = readAtlas(entry.file + ".atlas");
        EXPECT_EQ(atlas.page, entry.file + ".png");
        // Opens the picture by the name the atlas gives, the link a reader of the atlas would
        // follow.
        const auto page = PngHeader::size(AssetFolder::bytes(atlas.page));
        ASSERT_TRUE(page.has_value()) << atlas.page;
        EXPECT_EQ(page->first, atlas.width) << atlas.page;
        EXPECT_EQ(page->second, atlas.height) << atlas.page;
    }
}

TEST(Skeletons, BonesSlotsAndSkinsHangTogether) {
    for (const auto& entry : AssetFolder::manifest().ofKind("skeleton")) {
        // The parser owns the memory doc points into, so it has to outlive the use of doc.
        simdjson::dom::parser parser;
        simdjson::dom::element doc;
        ASSERT_EQ(parser.load(AssetFolder::path(entry.file + ".json").string()).get(doc), simdjson::SUCCESS)
            << entry.file;
        expectStructure(doc, readAtlas(entry.file + ".atlas"), entry.file);
    }
}

TEST(Skeletons, HoldEveryListedAnimationWithItsDuration) {
    // Shared by all skeletons: each kind of key has to occur somewhere, not in every file.
    KeyKinds seen;
    for (const auto& entry : AssetFolder::manifest().ofKind("skeleton")) {
        simdjson::dom::parser parser;
        simdjson::dom::element doc;
        ASSERT_EQ(parser.load(AssetFolder::path(entry.file + ".json").string()).get(doc), simdjson::SUCCESS);
        std::vector<std::string> names;
        std::set<double> durations;
        // The third field lists names with seconds, as in "Idle 1.5".
        const auto expected = AnimationList::parse(entry.field(2));
        for (auto [name, animation] : doc["animations"].get_object()) {
            names.emplace_back(name);
            noteKeyKinds(animation.get_object(), seen);
            const double seconds = duration(animation.get_object());
            durations.insert(seconds);
            EXPECT_GE(seconds, 0.8) << entry.file << " " << name;
            EXPECT_LE(seconds, 3.0) << entry.file << " " << name;
        }
        // Keeps names[i] in range below, where the order must match the manifest too.
        ASSERT_EQ(names.size(), expected.size()) << entry.file;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(names[i], expected[i].name) << entry.file;
            EXPECT_NEAR(duration(doc["animations"][names[i]].get_object()), expected[i].seconds, 0.001) << entry.file;
        }
        // A set keeps equal durations once, so two animations of 1.5 seconds would leave it one
        // short of the list.
        EXPECT_EQ(durations.size(), expected.size()) << entry.file << ": two animations last equally long";
    }
    EXPECT_TRUE(seen.stepped);
    EXPECT_TRUE(seen.colour);
    EXPECT_TRUE(seen.attachment);
}
