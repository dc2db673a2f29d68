// The book's two additions to the application object.
#include "engine/core/Application.h"
#include "engine/core/HostCalls.h"
#include "engine/core/LanguageCodes.h"

namespace engine {

// A code's position is its language number ("ad" is 0, "en" is 13), so inserting or reordering
// codes renumbers those that follow.
const char* const kLanguageCodes[kLanguageCount] = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en", "eo", "es", "et", "fa", "fi",
    "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl",
    "pt", "px", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh"};

// The comparison is exact and case-sensitive: "en" gives 13, while "EN" or "en-US" matches nothing
// and falls back to kEnglishLanguageIndex.
int languageIndexForCode(const std::string& code) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (code == kLanguageCodes[i]) return i;
    return kEnglishLanguageIndex;
}

int Application::getCurrentLanguageID() { return languageIndexForCode(getCurrentLanguageCode()); }

void Application::ShowFullScreenAd() {
    // The signature "()V" denotes a Java method without parameters or result, hence the empty
    // argument list.
    HostCalls::current().callStatic(HostClass::EngineActivity, "showInterstitialAd", "()V", {});
}

}  // namespace engine
