/*
 * Turns the host's calls into changes of the game's state: the entry creates or returns the
 * application object, a height percentage becomes ScalePixels and a squash of the running scene,
 * and the two advertisement callbacks switch one stored flag on and off. demoClass reads both
 * values back.
 */
#include "BookModule.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "AppGlobals.h"
#include "AppShell.h"
#include "demoClass.h"
#include "engine/base/Base.h"
#include "engine/core/Platform.h"
#include "engine/store/UserDefault.h"

namespace {
constexpr std::string_view kBlanks = " \t\r\n\f\v";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // Both positions count from the start of the original text, hence the + 1: " 85\n" has first 1
    // and last 2, which gives length 2.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The host sends the percentage of the screen height left for the game as decimal text.
std::optional<int> parseRoomPercentage(std::string_view text) {
    const std::string_view digits = trimmed(text);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end test refuses trailing text such as "85%", the error code refuses non-numbers and
    // values too large for int, and "-5" parses but fails the sign test.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 0)
        return std::nullopt;
    return value;
}

void storeAdAvailable(bool available) {
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey(stored_key::isAdColonyAdAvailable, available);
    store->flush();
}
}  // namespace

namespace book {

engine::Application* nativeInit() {
    engine::logTagged(engine::LogLevel::Debug, "main", "nativeInit");
    // One application object per process, however often the host calls the entry.
    if (auto* existing = engine::Application::getInstance()) return existing;
    return new AppShell;
}

void ScaleMyView(const std::string& text) {
    const std::optional<int> percentage = parseRoomPercentage(text);
    if (!percentage) {
        engine::log("ScaleMyView refused \"%s\": not a decimal number of 0 or more", text.c_str());
        return;
    }
    // Set before the call below, which reads it: "85" stores 86, and the scene is squashed to a
    // ratio of 0.86.
    ScalePixels = static_cast<float>(*percentage) + 1;
    demoClass::ScaleMyView_Global();
    engine::log("%d View Scale", *percentage);
}

void isAdColonyAdAvailable() {
    engine::MessageBox("AdColony ad Available", "AdColony ad Available");
    storeAdAvailable(true);
}

void AdColonyVideoShown() {
    engine::MessageBox("AdColony Video Compelte", "AdColony Video Compelte");
    storeAdAvailable(false);
}

void saveShareCallback() { engine::log("Sharing Done"); }

}  // namespace book
