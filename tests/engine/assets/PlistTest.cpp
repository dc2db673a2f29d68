// Property lists: particle descriptions and the localisation dictionary are well-formed and complete.

#include <gtest/gtest.h>

#include "AssetFolder.h"
#include "PlistDict.h"
#include "PngHeader.h"
#include "engine/base/Base64.h"

namespace {

// A broken file is reported here, but the test goes on with an empty dictionary, because gtest's
// ASSERT macros cannot be used in a function that returns a value. Callers therefore check `has`
// before `at`, which throws for a missing key.
PlistDict load(const std::string& file) {
    const auto dict = PlistDict::parse(AssetFolder::text(file));
    EXPECT_TRUE(dict.has_value()) << file << " is not a well-formed property list";
    return dict.value_or(PlistDict{});
}

}  // namespace

TEST(ParticlePlists, HoldTheEmitterKeysAndATextureBesideThem) {
    const char* required[] = {"emitterType",
                              "maxParticles",
                              "duration",
                              "particleLifespan",
                              "angle",
                              "speed",
                              "startParticleSize",
                              "finishParticleSize",
                              "startColorAlpha",
                              "blendFuncSource",
                              "blendFuncDestination",
                              "textureFileName"};
    const auto particles = AssetFolder::manifest().ofKind("particle");
    // An exact count, so a new particle file means changing this number; the table in the next
    // test names its files by hand and needs a row as well.
    ASSERT_EQ(particles.size(), 6u);
    for (const auto& entry : particles) {
        const PlistDict plist = load(entry.file);
        for (const char* key : required) EXPECT_TRUE(plist.has(key)) << entry.file << " lacks " << key;
        // The missing key has already been reported by the loop above; going on would make `at`
        // throw and end the test before the remaining files are looked at.
        if (!plist.has("textureFileName") || !plist.has("maxParticles")) continue;
        // For a particle entry the manifest's first field is the texture's file name, which must
        // match the plist and be a readable PNG in the asset folder.
        EXPECT_EQ(plist.at("textureFileName").text, entry.field(0)) << entry.file;
        EXPECT_TRUE(PngHeader::size(AssetFolder::bytes(entry.field(0))).has_value()) << entry.file;
        EXPECT_EQ(plist.at("maxParticles").type, "integer") << entry.file;
        EXPECT_GT(std::stoi(plist.at("maxParticles").text), 0) << entry.file;
    }
}

// A duration of -1 means that the emitter never ends; any other must be above 0, so 0 itself
// fails. A blend destination of 1 is GL_ONE, which adds the particles' light to what lies behind
// them.
TEST(ParticlePlists, LastAsLongAsTheirPurpose) {
    struct Expect {
        const char* file;
        bool endless;
        bool additive;
    };
    const Expect expectations[] = {{"LeafTree.plist", false, false},
                                   {"SkyParticle.plist", true, true},
                                   {"ToolCompleteParticle.plist", false, true},
                                   {"PhaseCompleteParticle.plist", false, true},
                                   {"Golden_Star.plist", false, true},
                                   {"Dudad_music 2.plist", true, false}};
    for (const auto& expect : expectations) {
        const PlistDict plist = load(expect.file);
        ASSERT_TRUE(plist.has("duration") && plist.has("blendFuncDestination")) << expect.file;
        const double duration = std::stod(plist.at("duration").text);
        EXPECT_EQ(duration == -1, expect.endless) << expect.file;
        EXPECT_TRUE(duration == -1 || duration > 0) << expect.file;
        EXPECT_EQ(plist.at("blendFuncDestination").text == "1", expect.additive) << expect.file;
    }
}

TEST(ParticlePlists, EmbeddedTexturesAreBase64OfGzip) {
    // Counts the files that were really checked: a texture may also be given by name alone, and
    // without the count the test would pass if no file embedded one.
    int embedded = 0;
    for (const auto& entry : AssetFolder::manifest().ofKind("particle")) {
        const PlistDict plist = load(entry.file);
        if (!plist.has("textureImageData")) continue;
        EXPECT_EQ(plist.at("textureImageData").type, "string");
        const auto gzip = engine::Base64::decode(plist.at("textureImageData").text);
        ASSERT_TRUE(gzip) << entry.file << ": not base64";
        // A gzip file with nothing in it already takes 20 bytes: 10 of header, 2 of empty data and
        // 8 of trailer.
        ASSERT_GT(gzip->size(), 20u) << entry.file;
        // The two bytes that open every gzip file. The cast matters where char is signed, as 0x8b
        // would otherwise compare as -117.
        EXPECT_EQ(static_cast<unsigned char>((*gzip)[0]), 0x1f) << entry.file;
        EXPECT_EQ(static_cast<unsigned char>((*gzip)[1]), 0x8b) << entry.file;
        ++embedded;
    }
    EXPECT_GE(embedded, 1);
}

TEST(LanguagePlist, GivesEachMessageInAllFiftyFiveLanguages) {
    const PlistDict plist = load("MultiLanguage.plist");
    // Also catches a file that failed to load: its dictionary is empty, and the loop below would
    // pass without checking anything.
    ASSERT_GE(plist.entries().size(), 6u);
    for (const auto& [key, value] : plist.entries()) {
        EXPECT_EQ(value.type, "array") << key;
        EXPECT_EQ(value.items.size(), 55u) << key;
        for (const auto& text : value.items) EXPECT_EQ(text.find('['), std::string::npos) << key << ": " << text;
    }
    struct Message {
        const char* key;
        std::size_t language;
        const char* text;
    };
    // A language is a position in each message's array, so these samples catch a list that is
    // complete but in the wrong order. Index 54 is the last of the 55.
    const Message samples[] = {{"Play", 13, "Play"},    {"Play", 10, "Spielen"}, {"Close", 19, "Fermer"},
                               {"Music", 41, "Музыка"}, {"Share", 25, "Share"},  {"Language", 54, "语言"}};
    for (const auto& sample : samples) {
        ASSERT_TRUE(plist.has(sample.key)) << sample.key;
        const auto& items = plist.at(sample.key).items;
        // Stops the test before the subscript below could read past the end of a short array.
        ASSERT_GT(items.size(), sample.language);
        EXPECT_EQ(items[sample.language], sample.text) << sample.key << " " << sample.language;
    }
}

TEST(PlistDict, RefusesBrokenXml) {
    // Three ways to break the nesting: a dict that is never closed, a real closed as an integer,
    // and text that ends inside an element.
    const char* broken[] = {"<plist><dict><key>a</key><real>1</real></plist>",
                            "<plist><dict><key>a</key><real>1</integer></dict></plist>", "<plist><dict><key>a"};
    for (const char* xml : broken) EXPECT_FALSE(PlistDict::parse(xml).has_value()) << xml;
    // The counterpart to the broken ones, so that a parser refusing everything would fail too. It
    // also shows that the XML declaration is accepted and that an array keeps its order.
    const auto good = PlistDict::parse(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><real>1.5</real>"
        "<key>b</key><array><string>x</string><string>y</string></array></dict></plist>");
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->at("a").text, "1.5");
    EXPECT_EQ(good->at("b").items, (std::vector<std::string>{"x", "y"}));
}
