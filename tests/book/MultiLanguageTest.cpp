// Localised strings and the device-language mapping.
#include <gtest/gtest.h>

#include "AppGlobals.h"
#include "AppShell.h"
#include "BookTest.h"
#include "MultiLanguage.h"
#include "engine/core/FileUtils.h"

namespace {
struct DeviceCode {
    const char* code;
    int index;
};
// 13 is the index of English and also the fallback: the empty, three-letter and unknown codes are
// expected to land on it as well.
const DeviceCode kDeviceCodes[] = {
    {"ad", 0},  {"it", 25}, {"zh", 54}, {"hr", 22},  {"lv", 31}, {"th", 49},
    {"de", 10}, {"EN", 13}, {"", 13},   {"eng", 13}, {"xx", 13},
};
class DeviceCodeTest : public BookTest, public ::testing::WithParamInterface<DeviceCode> {};

struct LookupCase {
    // Becomes the suffix of the generated test's name, so it must be unique among the rows and
    // hold no spaces or punctuation.
    const char* name;
    const char* deviceCode;
    bool storedChoice;
    int storedIndex;
    const char* key;
    const char* text;
    int languageAfter;
};
// A stored index counts only with storedChoice true: the false rows carry 0, the index of "ad",
// yet expect the device's language.
const LookupCase kLookups[] = {
    {"DeviceGerman", "de", false, 0, "Greeting", "hello-de", 10},
    {"DeviceItalianIsNotFiltered", "it", false, 0, "Greeting", "hello-it", 25},
    {"StoredDutchWinsOverGerman", "de", true, 34, "Greeting", "hello-nl", 34},
    {"StoredIndexPastTheTable", "de", true, 77, "Greeting", "hello-de", 10},
    {"AbsentKey", "en", false, 0, "Farewell", "", 13},
    {"ArrayShorterThanTheIndex", "en", false, 0, "Short", "", 13},
    {"ShortArrayStillAnswersItsOwnIndices", "af", false, 0, "Short", "only-af", 1},
    {"ValueIsNoArray", "en", false, 0, "NotAnArray", "", 13},
};
class LookupTest : public BookTest, public ::testing::WithParamInterface<LookupCase> {};
}  // namespace

TEST_P(DeviceCodeTest, MapsToItsIndexOrEnglish) {
    EXPECT_EQ(app(GetParam().code).getCurrentLanguageID(), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Codes, DeviceCodeTest, ::testing::ValuesIn(kDeviceCodes));

TEST_P(LookupTest, GivesTheTextOfTheCurrentLanguage) {
    const LookupCase& c = GetParam();
    launch(c.deviceCode);
    // Stored after the launch, so the choice has to take effect without a new one: launched with
    // "de" (10), the Dutch row stores 34 and expects "hello-nl" and a LanguageID of 34.
    store().setBoolForKey("IsLocalAppLanguage", c.storedChoice);
    store().setIntegerForKey("MyMultiLanguageID", c.storedIndex);
    // Drops what the launch logged, so the last check sees only what this lookup adds.
    logs->clear();

    EXPECT_EQ(QelMultiLanguageString(c.key), c.text);
    EXPECT_EQ(LanguageID, c.languageAfter);
    const std::string missingLine =
        "No localised text for \"" + std::string(c.key) + "\" in language " + std::to_string(c.languageAfter);
    // Checked both ways: the line must be there for an empty text and absent for a found one.
    EXPECT_EQ(logs->contains(missingLine), std::string(c.text).empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, LookupTest, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookTest, LookupBeforeTheDictionaryIsLoadedGivesEmpty) {
    engine::Dictionary* loaded = towerPositions;
    towerPositions = nullptr;

    const std::string text = QelMultiLanguageString("Greeting");

    // Put back before the check, so what runs after the lookup finds the dictionary again.
    towerPositions = loaded;
    EXPECT_EQ(text, "");
}

TEST_F(BookTest, MissingDictionaryFileGivesEmptyTexts) {
    // Set before the launch, so that the launch already searches the temporary directory alone.
    engine::FileUtils::getInstance()->setSearchPaths({tempDir()});
    launch();

    EXPECT_EQ(QelMultiLanguageString("Greeting"), "");
}
