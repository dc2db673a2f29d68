#pragma once

namespace runner {

// The book's side of `--start`: builds the screen with what a reader arriving there would
// find already going (the page music keeps playing from page 0 onwards), and hands it to the
// director in place of the splash screen. Linked only where the book is.
class BookStartScreens {
public:
    BookStartScreens() = delete;
    // StartScreen's opener: StartScreen::kHome or a page index.
    static bool open(int screen);
    // Installs the book's pages (from its catalogue) and `open` as StartScreen's opener.
    static void install();
};

}  // namespace runner
