/*
 * Ties page indexes to screen classes and hands the resulting factories to PageCatalog and
 * LayoutRow, which keep no reference to the screens' own headers. A row's position is its page
 * index, so moving a row changes which screen a page opens.
 */
#include "ScreenCatalog.h"

#include <iterator>

#include "AnimationMaster.h"
#include "LayoutRow.h"
#include "Levelscreen.h"
#include "Mainscreen.h"
#include "PageCatalog.h"
#include "Story1.h"
#include "Story2.h"
#include "Story3.h"
#include "Story4.h"
#include "Story5.h"
#include "Story6.h"
#include "Story7.h"

namespace {

// One line per page, by page index.
constexpr PageCatalog::SceneFactory kPageScenes[] = {
    &Levelscreen::createScene,  // 0
    &Story1::createScene,       // 1
    &Story2::createScene,       // 2
    &Story3::createScene,       // 3
    &Story4::createScene,       // 4
    &Story5::createScene,       // 5
    &Story6::createScene,       // 6
    &Story7::createScene,       // 7
};
// Checks the number of rows, not their order.
static_assert(std::size(kPageScenes) == PageCatalog::kPageCount, "one scene factory per page of the catalogue");

}  // namespace

void ScreenCatalog::install() {
    PageCatalog::install(&Mainscreen::createScene, kPageScenes);
    LayoutRow::installControllerFactory(&AnimationMaster::createFor);
}
