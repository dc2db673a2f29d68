#pragma once
// Text on the pictures, set by Pango over cairo in Debian's Noto fonts: every script of the
// book's languages, shaped as it is written (Arabic joined from right to left, Devanagari with
// its conjuncts, Han characters in the language's own forms).

#include <string>

#include "Canvas.h"
#include "TextStyle.h"

class Typesetter {
public:
    // Sets `text` centred on (cx, cy): wrapped at word boundaries into lines no wider than
    // `width`, shrunk from the style's size until its ink fits width × height.
    static void draw(Canvas& canvas, const std::string& text, double cx, double cy, double width, double height,
                     const TextStyle& style);
    // How many characters of `text` no installed font has a glyph for (drawn as boxes).
    static int missingGlyphs(const std::string& text, const std::string& language);
};
