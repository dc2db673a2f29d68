#pragma once
// The one place where a page class is looked up by its index. The overlay's next button,
// its top-left button and every page's back key find their scenes here; a page that is not
// in the book yet has no scene, and whoever asked leaves the running scene as it is.
namespace engine {
class Scene;
}

class PageCatalog {
public:
    PageCatalog() = delete;

    // A new scene of page `pageIndex` (0 Levelscreen, 1..7 Story1..Story7), or null.
    static engine::Scene* createPageScene(int pageIndex);
    // Where "back" leads from page `pageIndex`: the home screen from page 0, page 0 otherwise.
    static engine::Scene* createBackScene(int pageIndex);
};
