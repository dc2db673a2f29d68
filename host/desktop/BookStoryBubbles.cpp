/*
 * Builds one bubble record per catalogue page from the text view's layout and registers that
 * builder with the asset check, which calls it when a check runs.
 */
#include "host/desktop/BookStoryBubbles.h"

#include "AppGlobals.h"
#include "AppShell.h"
#include "PageCatalog.h"
#include "StoryPage.h"
#include "TextView.h"
#include "host/desktop/AssetCheck.h"

namespace desktop {

std::vector<StoryBubble> BookStoryBubbles::pages() {
    // Comes before the loop, since the layouts must be taken with the values the launch fixes.
    AppShell::fixLayoutValues();
    std::vector<StoryBubble> pages;
    for (int page = PageCatalog::kFirstPage; page < PageCatalog::kPageCount; ++page) {
        const TextView::PageLayout layout = TextView::layoutOf(page);
        pages.push_back({page, layout.paragraph, TextView::kFontFile, TextView::kFontSize, layout.labelBox,
                         layout.labelPosition, layout.bubbleFile, layout.bubblePosition, layout.bubbleScale,
                         isIphone5 ? StoryPage::kTallLayoutPageScaleY : 1.0f});
    }
    return pages;
}

void BookStoryBubbles::install() { AssetCheck::setStoryBubbles(&BookStoryBubbles::pages); }

}  // namespace desktop
