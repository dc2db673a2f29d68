#pragma once
#include <string>

#include "engine/base/Geometry.h"

namespace desktop {

// One page's text popup as the book lays it out: the fully typed paragraph in its label and
// the bubble picture behind it, in the popup's space, which the page squashes vertically.
struct StoryBubble {
    int page = 0;
    std::string paragraph;
    std::string fontFile;
    float fontSize = 0;
    engine::Size labelBox;
    engine::Vec2 labelPosition;  // the top centre of the label's box; the text is left- and top-aligned
    std::string bubbleFile;
    engine::Vec2 bubblePosition;  // the bubble's centre
    float bubbleScale = 1;
    float pageScaleY = 1;
};

}  // namespace desktop
