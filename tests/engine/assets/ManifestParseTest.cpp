// The manifest's line format: "|" columns, trimmed, quotes keep spaces, "#" comments.

#include <gtest/gtest.h>

#include "AssetFolder.h"

namespace {

// One manifest line and what it must split into: the first column is the kind, the second the
// file, and the rest go to fields in order, so field(0) is the third column.
struct LineCase {
    const char* line;
    const char* kind;
    const char* file;
    std::vector<std::string> fields;
};

}  // namespace

// Quotes count only around a whole column: " Caterpillar_Tap.mp3" keeps its leading space, while
// the quotes inside the narration sentence stay in the text.
TEST(ManifestParse, SplitsTrimsAndUnquotesColumns) {
    const LineCase cases[] = {
        {"picture | a.png | 10x20 | sky day", "picture", "a.png", {"10x20", "sky day"}},
        {"sound|\" Caterpillar_Tap.mp3\"|0.5|squish", "sound", " Caterpillar_Tap.mp3", {"0.5", "squish"}},
        {"  font |  BRLNSR_0.ttf  ", "font", "BRLNSR_0.ttf", {}},
        {"narration | n.mp3 | 2 | He said \"Son, go\" to him.",
         "narration",
         "n.mp3",
         {"2", "He said \"Son, go\" to him."}},
        {"skeleton | Squirrel 1_ Animation | 3x4 | squirrel 0 0 | Idle 1.5",
         "skeleton",
         "Squirrel 1_ Animation",
         {"3x4", "squirrel 0 0", "Idle 1.5"}},
    };
    for (const auto& test : cases) {
        const Manifest manifest = Manifest::parse(test.line);
        // Stops before entries()[0] is read from an empty list.
        ASSERT_EQ(manifest.entries().size(), 1u) << test.line;
        const auto& entry = manifest.entries()[0];
        EXPECT_EQ(entry.kind, test.kind);
        EXPECT_EQ(entry.file, test.file);
        EXPECT_EQ(entry.fields, test.fields) << test.line;
    }
}

TEST(ManifestParse, SkipsCommentsAndReportsBrokenLinesByNumber) {
    const Manifest manifest = Manifest::parse("# a comment\n\npicture | a.png | 1x1 | ring\nnonsense\n   # indented\n");
    ASSERT_EQ(manifest.entries().size(), 1u);
    EXPECT_EQ(manifest.entries()[0].line, 3);
    ASSERT_EQ(manifest.errors().size(), 1u);
    EXPECT_NE(manifest.errors()[0].find("line 4"), std::string::npos);
}

TEST(ManifestParse, ReadsAnimationListsWithTheirSeconds) {
    // The uneven spaces around the commas must not end up in a name.
    const auto list = AnimationList::parse("Idle 1.6, Idle_EB 2.2 ,Tap 1.1");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].name, "Idle_EB");
    EXPECT_DOUBLE_EQ(list[2].seconds, 1.1);
}
