#pragma once
// What the page framework needs to know about each of the eight pages, as one table: the
// index written to SelectedStory, the analytics name, the z-orders of the text popup and the
// navigation overlay, the click sound, and the two things only the first page does.
struct PageFrame {
    static constexpr int kPageCount = 8;
    static constexpr int kFirstPage = 0;
    static constexpr int kLastPage = kPageCount - 1;

    int pageIndex;
    const char* className;   // the screen's name in traces ("Levelscreen", "Story1", ...)
    const char* screenName;  // sent with GoogleAnalytics::sendScreen on entry
    int textViewZ;
    int commonClassZ;
    const char* clickSound;     // what Tap_Sound plays
    bool clearsMainScreenFlag;  // on entry and on the back key
    bool requestsInterstitial;  // show_Full_Ad, 1 s after entry

    // The row of a page; null for an index outside the book.
    static const PageFrame* of(int pageIndex);
    static bool isPage(int pageIndex) { return pageIndex >= kFirstPage && pageIndex <= kLastPage; }
};
