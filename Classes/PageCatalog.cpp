#include "PageCatalog.h"

#include "Levelscreen.h"
#include "Mainscreen.h"
#include "PageFrame.h"
#include "Story1.h"

namespace {

using SceneFactory = engine::Scene* (*)();

// One line per page; the pages still to come stay null until their class exists.
constexpr SceneFactory kPageScenes[PageFrame::kPageCount] = {
    &Levelscreen::createScene,  // 0
    &Story1::createScene,       // 1
    nullptr,                    // 2 Story2
    nullptr,                    // 3 Story3
    nullptr,                    // 4 Story4
    nullptr,                    // 5 Story5
    nullptr,                    // 6 Story6
    nullptr,                    // 7 Story7
};

}  // namespace

engine::Scene* PageCatalog::createPageScene(int pageIndex) {
    if (!PageFrame::isPage(pageIndex)) return nullptr;
    SceneFactory factory = kPageScenes[pageIndex];
    return factory ? factory() : nullptr;
}

engine::Scene* PageCatalog::createBackScene(int pageIndex) {
    if (pageIndex == PageFrame::kFirstPage) return Mainscreen::createScene();
    return createPageScene(PageFrame::kFirstPage);
}
