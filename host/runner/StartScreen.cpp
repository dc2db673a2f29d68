#include "host/runner/StartScreen.h"

#include <algorithm>

namespace runner {
namespace {

struct Installed {
    std::vector<std::string> pageClasses;
    StartScreen::Opener opener;
};

Installed& installed() {
    static Installed book;
    return book;
}

int pageCount() { return int(installed().pageClasses.size()); }

// "pageN" for a page of the book, N written without leading zeros.
std::optional<int> pageNumber(const std::string& name) {
    const std::string prefix = "page";
    if (name.rfind(prefix, 0) != 0) return std::nullopt;
    const std::string digits = name.substr(prefix.size());
    for (int page = 0; page < pageCount(); ++page)
        if (digits == std::to_string(page)) return page;
    return std::nullopt;
}

std::optional<int> pageOfClass(const std::string& name) {
    const std::vector<std::string>& classes = installed().pageClasses;
    const auto found = std::find(classes.begin(), classes.end(), name);
    if (found == classes.end()) return std::nullopt;
    return int(found - classes.begin());
}

}  // namespace

std::optional<int> StartScreen::screenOf(const std::string& name) {
    if (name == "home" || name == "Mainscreen") return kHome;
    if (const auto page = pageNumber(name)) return page;
    return pageOfClass(name);
}

void StartScreen::install(std::vector<std::string> pageClasses, Opener opener) {
    installed() = {std::move(pageClasses), std::move(opener)};
}

bool StartScreen::open(const std::string& name, std::string& reason) {
    const std::optional<int> screen = screenOf(name);
    if (!screen) {
        reason = "there is no screen '" + name + "'";
        return false;
    }
    if (!installed().opener || !installed().opener(*screen)) {
        reason = "cannot open the screen '" + name + "'";
        return false;
    }
    return true;
}

}  // namespace runner
