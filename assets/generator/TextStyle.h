#pragma once
// How a piece of text on a picture looks: its largest size, colours and language.

#include <optional>
#include <string>

#include "Colour.h"

struct TextStyle {
    double size = 20;  // pixels per em; the text shrinks below this to fit its box
    Colour fill;
    std::optional<Colour> outline;  // drawn around every glyph, size / 6 wide
    bool bold = true;
    // The language's code (en, ar, hi, ja, zh ...): it picks the script's shaping and, for Han
    // characters, the Japanese or Chinese forms.
    std::string language = "en";
};
