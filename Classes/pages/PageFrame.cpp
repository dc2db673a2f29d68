/*
 * Keeps one constant row per story page and hands out pointers into that static table, so callers
 * share the rows and must not free them; an index the catalogue rejects gives null.
 */
#include "PageFrame.h"

#include <iterator>

#include "PageCatalog.h"

namespace {

constexpr const char* kPlainClick = "otherbutton.mp3";
constexpr const char* kSpacedClick = "Other button.mp3";

// A row is found by its position and its pageIndex is not compared, so row n has to describe page
// n. The assert below checks the number of rows, not their order.
constexpr PageFrame kPages[] = {
    // index  class          analytics name                 text z  overlay z  click         first page only
    {0, "Levelscreen", "brindlewick : Levelscreen", 5, 20, kPlainClick, true, true},
    {1, "Story1", "Marrowfen : Story1", 100, 200, kSpacedClick, false, false},
    {2, "Story2", "Marrowfen : Story2", 100, 200, kSpacedClick, false, false},
    {3, "Story3", "Marrowfen : Story3", 100, 200, kSpacedClick, false, false},
    {4, "Story4", "Marrowfen : Story4", 20, 20, kPlainClick, false, false},
    {5, "Story5", "Marrowfen : Story5", 5, 20, kPlainClick, false, false},
    {6, "Story6", "Marrowfen : Story6", 20, 20, kSpacedClick, false, false},
    {7, "Story7", "Marrowfen : Story7", 22, 20, kPlainClick, false, false},
};
static_assert(std::size(kPages) == PageCatalog::kPageCount, "one frame per page of the catalogue");

}  // namespace

const PageFrame* PageFrame::of(int pageIndex) {
    if (!PageCatalog::isPage(pageIndex)) return nullptr;
    return &kPages[pageIndex];
}
