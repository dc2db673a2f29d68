#pragma once
// Every screen class of the book, named once, on top of the folders that make them: the home
// screen and the pages, by page index, for PageCatalog, and the character controller that the
// layout tables' controller rows make. The application object installs them when it is made;
// whatever builds the book's screens without it (a test, a benchmark) installs them first.
class ScreenCatalog {
public:
    ScreenCatalog() = delete;
    static void install();
};
