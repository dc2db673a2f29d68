/*
 * screenOf() turns a name into a number, and open() passes that number to the one opener kept for
 * the whole process. The opener is called only for a name that resolves.
 */
#include "host/desktop/StartScreen.h"

namespace desktop {
namespace {

StartScreen::Opener& opener() {
    // Created on first use, so it is ready even for a call during static initialization.
    static StartScreen::Opener installed;
    return installed;
}

std::optional<int> pageNumber(const std::string& name, const std::string& prefix, int first) {
    // Exactly one character may follow the prefix: "page3" gives 3, "page12" is refused.
    if (name.size() != prefix.size() + 1 || name.rfind(prefix, 0) != 0) return std::nullopt;
    const int page = name.back() - '0';
    if (page < first || page > StartScreen::kLastPage) return std::nullopt;
    return page;
}

}  // namespace

std::optional<int> StartScreen::screenOf(const std::string& name) {
    if (name == "home" || name == "Mainscreen") return kHome;
    if (name == "Levelscreen") return 0;
    if (const auto page = pageNumber(name, "page", 0)) return page;
    return pageNumber(name, "Story", 1);
}

void StartScreen::setOpener(Opener newOpener) { opener() = std::move(newOpener); }

bool StartScreen::open(const std::string& name, std::string& reason) {
    const std::optional<int> screen = screenOf(name);
    if (!screen) {
        reason = "there is no screen '" + name + "'";
        return false;
    }
    // Calling an empty std::function would throw, so it is tested first.
    if (!opener() || !opener()(*screen)) {
        reason = "cannot open the screen '" + name + "'";
        return false;
    }
    return true;
}

}  // namespace desktop
