#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace runner {

// `--start NAME`: which screen to open right after the launch steps, instead of the splash
// screen's way to the home screen. Names: "home" or "Mainscreen", and for each page of the
// book "pageN" and the page's screen class ("Levelscreen", "Story1", ...). The runner knows only
// the names; the program installs the book's pages (their class names, by page index) and the
// opener that builds the book's screens. With nothing installed only the home screen is known.
class StartScreen {
public:
    static constexpr int kHome = -1;

    // kHome or the page index, for a known name.
    static std::optional<int> screenOf(const std::string& name);
    static bool isKnown(const std::string& name) { return screenOf(name).has_value(); }

    // Replaces the running scene with that screen; false when it cannot be made.
    using Opener = std::function<bool(int screen)>;
    static void install(std::vector<std::string> pageClasses, Opener opener);
    // Opens the named screen; false, with the reason, when the name is unknown or no opener
    // is installed (a test application has no screens of the book).
    static bool open(const std::string& name, std::string& reason);
};

}  // namespace runner
