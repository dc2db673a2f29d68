/*
 * Turns a page index into a new scene through a table of the pages' createScene functions. The
 * table is read by position, so its order has to follow the page indices.
 */
#include "PageCatalog.h"

#include "Levelscreen.h"
#include "Mainscreen.h"
#include "PageFrame.h"
#include "Story1.h"
#include "Story2.h"
#include "Story3.h"
#include "Story4.h"
#include "Story5.h"
#include "Story6.h"
#include "Story7.h"

namespace {

using SceneFactory = engine::Scene* (*)();

// One line per page, by page index.
constexpr SceneFactory kPageScenes[PageFrame::kPageCount] = {
    &Levelscreen::createScene,  // 0
    &Story1::createScene,       // 1
    &Story2::createScene,       // 2
    &Story3::createScene,       // 3
    &Story4::createScene,       // 4
    &Story5::createScene,       // 5
    &Story6::createScene,       // 6
    &Story7::createScene,       // 7
};

}  // namespace

engine::Scene* PageCatalog::createPageScene(int pageIndex) {
    if (!PageFrame::isPage(pageIndex)) return nullptr;
    SceneFactory factory = kPageScenes[pageIndex];
    // An entry missing at the table's end would be null, and the caller then gets null.
    return factory ? factory() : nullptr;
}

engine::Scene* PageCatalog::createBackScene(int pageIndex) {
    // Every other index leads to page 0, even one outside the book: 42 gives page 0's scene, not
    // null.
    if (pageIndex == PageFrame::kFirstPage) return Mainscreen::createScene();
    return createPageScene(PageFrame::kFirstPage);
}
