#pragma once
#include <cstdint>

#include "host/desktop/StoryBubble.h"

struct SDL_Surface;

namespace desktop {

// Whether a bubble picture carries its page's paragraph: every inked pixel of the text, drawn
// where the page draws it, has the bubble's opaque body under it and kMargin screen pixels of
// body around it on every side.
class BubbleFit {
public:
    static constexpr float kMargin = 12;
    // The body is filled at 95 %; anti-aliased edges and see-through corners are below this.
    static constexpr std::uint8_t kOpaque = 200;
    static constexpr std::uint8_t kInked = 64;

    // The share (0 to 1) of the paragraph's inked pixels that the bubble carries; 1 for a text
    // that draws nothing. `text` is the label's picture as the engine renders it (white on
    // transparent), `bubble` the decoded bubble picture.
    static double carriedShare(const StoryBubble& page, SDL_Surface* text, SDL_Surface* bubble);
};

}  // namespace desktop
