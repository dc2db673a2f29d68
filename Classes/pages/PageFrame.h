#pragma once
// What the page framework needs to know about each page of the catalogue, as one table: the
// index written to SelectedStory, the analytics name, the z-orders of the text popup and the
// navigation overlay, the click sound, and the two things only the first page does.
struct PageFrame {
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
};
