#pragma once
// The book's pages by index, and the one place where a screen asks for another screen: the
// overlay's buttons, every page's back key, the home screen's play button, the splash screen
// and the language popup find their scenes here. The screens sit above this folder, so the
// application object installs their factories (ScreenCatalog) before the first screen runs. A
// page that is not in the book, or a screen whose factory is not installed, has no scene, and
// whoever asked leaves the running scene as it is.
namespace engine {
class Scene;
}

class PageCatalog {
public:
    // The one page count. Every table of the pages is sized by it and asserts that it has a row
    // per page, so a page added here is a compile error until each table has its row.
    static constexpr int kPageCount = 8;
    static constexpr int kFirstPage = 0;
    static constexpr int kLastPage = kPageCount - 1;

    using SceneFactory = engine::Scene* (*)();

    PageCatalog() = delete;

    static constexpr bool isPage(int pageIndex) { return pageIndex >= kFirstPage && pageIndex <= kLastPage; }

    // The home screen's factory and one factory per page, by page index.
    static void install(SceneFactory home, const SceneFactory (&pages)[kPageCount]);

    // A new scene of the home screen, or null.
    static engine::Scene* createHomeScene();
    // A new scene of page `pageIndex` (0 Levelscreen, 1..7 Story1..Story7), or null.
    static engine::Scene* createPageScene(int pageIndex);
    // Where "back" leads from page `pageIndex`: the home screen from page 0, page 0 otherwise.
    static engine::Scene* createBackScene(int pageIndex);
};
