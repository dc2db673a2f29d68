// The generator's words: every message and title in each supported language, in a font that
// has its script, with English only where the book offers no such language.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "LocalisedStrings.h"
#include "Typesetter.h"

namespace {

// A code that is not in codes() comes back as codes().size(), one past the last entry, so pass
// only codes the list holds. The result then indexes the texts that messages() returns in the same
// order.
std::size_t indexOf(const std::string& code) {
    const auto& codes = LocalisedStrings::codes();
    return std::size_t(std::find(codes.begin(), codes.end(), code) - codes.begin());
}

// A full map yields 55 texts, the codes without support included. Taking out one supported code
// must make byIndex throw and name both the key and the code, not fall back to English without a
// word.
TEST(LocalisedStrings, AKeyThatLacksASupportedLanguageIsAnError) {
    LocalisedStrings::Translations texts;
    for (const auto& code : LocalisedStrings::supported()) texts[code] = "text " + code;
    EXPECT_EQ(LocalisedStrings::byIndex("Play", texts).size(), 55u);
    texts.erase("hi");
    try {
        LocalisedStrings::byIndex("Play", texts);
        FAIL() << "a message without Hindi was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "\"Play\" has no text in \"hi\"");
    }
    EXPECT_THROW(LocalisedStrings::messages("NoSuchKey"), std::runtime_error);
}

TEST(LocalisedStrings, UnsupportedLanguagesReadEnglishAndSupportedOnesTheirOwn) {
    for (const std::string key : {"Play", "Music", "Sound", "Share", "Language", "Close", "Title"}) {
        const auto texts = LocalisedStrings::messages(key);
        // Fatal on purpose: the lookups below index straight into the vector, and a shorter one
        // would be read past its end.
        ASSERT_EQ(texts.size(), 55u) << key;
        const std::string& english = texts[indexOf("en")];
        EXPECT_EQ(texts[indexOf("it")], english) << key;
        EXPECT_EQ(texts[indexOf("px")], english) << key;
        for (const auto& code : LocalisedStrings::supported()) {
            const std::string& text = texts[indexOf(code)];
            EXPECT_FALSE(text.empty()) << key << " " << code;
            EXPECT_EQ(text.find('['), std::string::npos) << key << " " << code << ": " << text;
            // English is left out here because it would be compared with itself.
            if (code != "en") {
                EXPECT_NE(text, english) << key << " " << code;
            }
        }
    }
    EXPECT_EQ(LocalisedStrings::message("Title", "de"), "Die Gutenachtgeschichte vom kleinen Eichhörnchen");
    EXPECT_EQ(LocalisedStrings::message("Title", "en"), "The Little Squirrel's Bedtime Story");
}

// Boxes in place of letters are what a font without the script draws.
TEST(Typesetter, EveryTitleAndLanguageNameHasItsScriptsGlyphs) {
    for (const auto& code : LocalisedStrings::supported()) {
        EXPECT_EQ(Typesetter::missingGlyphs(LocalisedStrings::message("Title", code), code), 0) << code;
        EXPECT_EQ(Typesetter::missingGlyphs(LocalisedStrings::ownName(code), code), 0) << code;
    }
    EXPECT_EQ(LocalisedStrings::ownName("ja"), "日本語");
    EXPECT_EQ(LocalisedStrings::ownName("ar"), "العربية");
    // An unsupported code throws here, whereas messages() gives the same "it" the English text.
    EXPECT_THROW(LocalisedStrings::ownName("it"), std::runtime_error);
}

}  // namespace
