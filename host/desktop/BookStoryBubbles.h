#pragma once
#include <vector>

#include "host/desktop/StoryBubble.h"

namespace desktop {

// The book's side of the asset check's bubble check: every page's text popup, laid out with
// the values the launch fixes. Linked only where the book is.
class BookStoryBubbles {
public:
    BookStoryBubbles() = delete;
    static std::vector<StoryBubble> pages();
    // Hands `pages()` to the asset check.
    static void install();
};

}  // namespace desktop
