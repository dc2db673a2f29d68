/*
 * Settles on a language index and looks texts up by it. A stored choice wins over the device
 * language; at launch a device language the book is not made in becomes English, while the text
 * lookup takes the device index as it is. The lookup also writes LanguageID, so asking for a text
 * can change what other users of that global see.
 */
#include "MultiLanguage.h"

#include <algorithm>
#include <array>

#include "AppGlobals.h"
#include "engine/base/Base.h"
#include "engine/core/Platform.h"
#include "engine/store/UserDefault.h"

namespace {
constexpr std::array<int, 11> kSupportedLanguages{2, 10, 13, 15, 19, 21, 26, 29, 34, 41, 54};

bool isLanguageIndex(int index) { return index >= 0 && index < engine::kLanguageCount; }

// English stands in while there is no application object to ask.
int deviceLanguageID() {
    auto* application = engine::Application::getInstance();
    return application ? application->getCurrentLanguageID() : engine::kEnglishLanguageIndex;
}

const engine::ValueVector* textsFor(const std::string& key) {
    if (!towerPositions) return nullptr;
    const engine::Value& entry = towerPositions->objectForKey(key);
    return entry.getType() == engine::Value::Type::Vector ? &entry.asVector() : nullptr;
}
}  // namespace

bool isSupportedLanguage(int languageIndex) {
    return std::find(kSupportedLanguages.begin(), kSupportedLanguages.end(), languageIndex) !=
           kSupportedLanguages.end();
}

std::optional<int> storedLanguageChoice() {
    auto* store = engine::UserDefault::getInstance();
    // The flag decides first: an index stored without it counts as no choice.
    if (!store->getBoolForKey(stored_key::IsLocalAppLanguage)) return std::nullopt;
    const int stored = store->getIntegerForKey(stored_key::MyMultiLanguageID);
    if (isLanguageIndex(stored)) return stored;
    engine::log("MyMultiLanguageID %d is no language index; the device language is used", stored);
    return std::nullopt;
}

int launchLanguageID() {
    if (const auto chosen = storedLanguageChoice()) return *chosen;
    const int device = deviceLanguageID();
    return isSupportedLanguage(device) ? device : engine::kEnglishLanguageIndex;
}

std::string QelMultiLanguageString(const std::string& key) {
    LanguageID = deviceLanguageID();
    if (const auto chosen = storedLanguageChoice()) LanguageID = *chosen;
    const engine::ValueVector* texts = textsFor(key);
    // The negative test must precede the cast, which would turn -1 into a huge index. A list of 11
    // texts answers 0 to 10 and refuses 13.
    if (!texts || LanguageID < 0 || static_cast<std::size_t>(LanguageID) >= texts->size()) {
        engine::log("No localised text for \"%s\" in language %d", key.c_str(), LanguageID);
        return "";
    }
    return (*texts)[static_cast<std::size_t>(LanguageID)].asString();
}
