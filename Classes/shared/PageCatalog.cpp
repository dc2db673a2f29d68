/*
 * Keeps the installed factories in one process-wide table and makes a requested scene by calling
 * the factory found there. Until install() has run, the create functions return null.
 */
#include "PageCatalog.h"

#include <algorithm>
#include <iterator>

namespace {

struct InstalledScreens {
    PageCatalog::SceneFactory home = nullptr;
    PageCatalog::SceneFactory pages[PageCatalog::kPageCount] = {};
};

// Built on first use, so it does not depend on the initialisation order of other files' statics.
InstalledScreens& installed() {
    static InstalledScreens screens;
    return screens;
}

engine::Scene* made(PageCatalog::SceneFactory factory) { return factory ? factory() : nullptr; }

}  // namespace

void PageCatalog::install(SceneFactory home, const SceneFactory (&pages)[kPageCount]) {
    installed().home = home;
    std::copy(std::begin(pages), std::end(pages), std::begin(installed().pages));
}

engine::Scene* PageCatalog::createHomeScene() { return made(installed().home); }

engine::Scene* PageCatalog::createPageScene(int pageIndex) {
    if (!isPage(pageIndex)) return nullptr;
    return made(installed().pages[pageIndex]);
}

// Page 5 leads to page 0, and so does an index outside the book.
engine::Scene* PageCatalog::createBackScene(int pageIndex) {
    if (pageIndex == kFirstPage) return createHomeScene();
    return createPageScene(kFirstPage);
}
