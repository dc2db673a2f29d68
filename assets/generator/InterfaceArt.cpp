/*
 * Paints the interface pictures straight onto a canvas, in sizes that mostly follow the canvas's
 * own width and height. Each registered painter takes the canvas and the entry's words, reads them
 * by position and names a default beside each read; the bubble parses its whole list instead.
 * addTo hands the painters to the ArtBook under their names, while star, glow and outlined are
 * helpers they share. Paint order matters throughout, as later shapes cover earlier ones.
 */
#include "InterfaceArt.h"

#include <array>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "ArtBook.h"
#include "IconArt.h"
#include "LocalisedStrings.h"
#include "Palette.h"
#include "Typesetter.h"

namespace {

void button(Canvas& c, const ArtWords& words) {
    // The 3 units of margin leave room for the shadow, which sits 2 lower: in a 100 by 100 box r
    // is 47 and the shadow ends at 50 + 2 + 47 = 99.
    const double r = std::min(c.w(), c.h()) / 2 - 3;
    const bool off = ArtBook::word(words, 1, "") == "off";
    c.fillEllipse(c.w() / 2, c.h() / 2 + 2, r, r, Palette::ink().withAlpha(0.3));
    c.fillEllipse(c.w() / 2, c.h() / 2, r, r, off ? Colour::hex("9e9e9e") : Palette::button());
    // A stroke straddles its radius, so 4 wide at r - 2 covers r - 4 to r and ends flush with the
    // disc.
    c.strokeEllipse(c.w() / 2, c.h() / 2, r - 2, r - 2, 4, Palette::white());
    IconArt::draw(c, ArtBook::word(words, 0, "play"), c.w() / 2, c.h() / 2, r);
    if (off) IconArt::slash(c, c.w() / 2, c.h() / 2, r);
}

void ring(Canvas& c, const ArtWords&) {
    const double r = std::min(c.w(), c.h()) / 2;
    // With r = 50 the white band covers 41 to 47 and the gold one 37.5 to 40.5, so a thin gap
    // keeps them apart.
    c.strokeEllipse(c.w() / 2, c.h() / 2, r - 6, r - 6, 6, Palette::white().withAlpha(0.9));
    c.strokeEllipse(c.w() / 2, c.h() / 2, r - 11, r - 11, 3, Palette::gold());
}

// A speech bubble: its body is the union of the boxes among the words ("left,top,right,bottom"),
// with rounded corners and one outline around the whole; "tail x,y x,y x,y" adds a tail, the
// triangle from two points on the body's edge to its tip.
struct BubbleShape {
    std::vector<std::array<double, 4>> boxes;
    std::vector<double> tail;
};

// Boxes must come before "tail", since every word after it is read as a point. "10,10,90,60 tail
// 40,60 60,60 50,80" gives one box and the tail 40, 60, 60, 60, 50, 80. A word with the wrong
// count of numbers throws, an empty word included.
BubbleShape bubbleShape(const ArtWords& words) {
    BubbleShape shape;
    bool inTail = false;
    for (const auto& word : words) {
        if (word == "tail") {
            inTail = true;
            continue;
        }
        std::vector<double> numbers;
        std::istringstream in(word);
        for (std::string part; std::getline(in, part, ',');) numbers.push_back(std::stod(part));
        if (inTail && numbers.size() == 2) shape.tail.insert(shape.tail.end(), numbers.begin(), numbers.end());
        if (!inTail && numbers.size() == 4) shape.boxes.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
        if (numbers.size() != (inTail ? 2u : 4u))
            throw std::runtime_error("bubble: \"" + word + "\" is no " +
                                     (inTail ? "x,y point" : "left,top,right,bottom box"));
    }
    return shape;
}

void bubble(Canvas& c, const ArtWords& words) {
    constexpr double kRadius = 8, kLine = 4;
    BubbleShape shape = bubbleShape(words);
    if (shape.boxes.empty()) shape.boxes.push_back({3, 3, c.w() - 3, c.h() - 3});
    // Six numbers are three points: two on the edge, then the tip. Only the two sides meeting at
    // the tip get a line; the base stays open, and the body painted afterwards covers the part
    // that reaches into it.
    if (shape.tail.size() == 6) {
        c.fillPolygon(shape.tail, Palette::white());
        c.line(shape.tail[0], shape.tail[1], shape.tail[4], shape.tail[5], kLine, Palette::purple());
        c.line(shape.tail[4], shape.tail[5], shape.tail[2], shape.tail[3], kLine, Palette::purple());
    }
    // The outline is every box grown by the line's width; the body, drawn over it in one go,
    // leaves only the outer edge of the union.
    for (const auto& [left, top, right, bottom] : shape.boxes)
        c.fillRoundedRect(left - kLine / 2, top - kLine / 2, right - left + kLine, bottom - top + kLine,
                          kRadius + kLine / 2, Palette::purple());
    cairo_save(c.cr());
    // SOURCE replaces pixels instead of blending, so the 95% white shows no purple through it and
    // does not grow denser where boxes overlap. All purple boxes must be down before the first
    // white one, or a later box's purple would cut across an earlier body. A left edge at 10 gives
    // purple from 8 and white from 12, a line of 4. The restore brings back normal blending.
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_SOURCE);
    for (const auto& [left, top, right, bottom] : shape.boxes)
        c.fillRoundedRect(left + kLine / 2, top + kLine / 2, right - left - kLine, bottom - top - kLine, kRadius,
                          Palette::white().withAlpha(0.95));
    cairo_restore(c.cr());
}

void panel(Canvas& c, const ArtWords&) {
    c.fillRoundedRect(4, 4, c.w() - 8, c.h() - 8, 40, Colour::hex("fff3e0"));
    c.strokeRoundedRect(4, 4, c.w() - 8, c.h() - 8, 40, 8, Palette::bark());
}

// Painters whose text is in a chosen language pass its code along; the others keep "en".
TextStyle outlined(double size, Colour fill, Colour outline, const std::string& language = "en") {
    TextStyle style;
    style.size = size;
    style.fill = fill;
    style.outline = outline;
    style.language = language;
    return style;
}

void letter(Canvas& c, const ArtWords& words) {
    Typesetter::draw(c, ArtBook::word(words, 0, "A"), c.w() / 2, c.h() * 0.45, c.w() - 4, c.h() * 0.85,
                     outlined(c.h() * 0.8, Colour::hex("ff7043"), Palette::white()));
}

void word(Canvas& c, const ArtWords& words) {
    Typesetter::draw(c, ArtBook::word(words, 0, "Word"), c.w() / 2, c.h() / 2, c.w() - 8, c.h() - 8,
                     outlined(c.h() * 0.7, Palette::purple(), Palette::white()));
}

// The book's title in the language of words[0], on the home screen's panel.
void title(Canvas& c, const ArtWords& words) {
    // A code outside the 55 makes message() throw. A listed but unsupported one, such as "da",
    // draws the English title while the style still carries "da".
    const std::string language = ArtBook::word(words, 0, "en");
    panel(c, words);
    Typesetter::draw(c, LocalisedStrings::message("Title", language), c.w() / 2, c.h() / 2, c.w() - 70, c.h() - 56,
                     outlined(c.h() * 0.24, Colour::hex("ff7043"), Palette::white(), language));
}

// The box is one picture for every language: its title is the globe of the home screen's
// language button, in the band above the first row of buttons.
void popupbox(Canvas& c, const ArtWords&) {
    c.fillRoundedRect(4, 4, c.w() - 8, c.h() - 8, 36, Colour::hex("fff8e1"));
    c.strokeRoundedRect(4, 4, c.w() - 8, c.h() - 8, 36, 10, Palette::button());
    // y = 14 + 34 + 6 = 54, so the globe's disc runs from 20 to 88 below the top edge, whatever
    // the box size.
    const double r = 34, y = 14 + r + 6;
    c.fillEllipse(c.w() / 2, y, r, r, Palette::button());
    c.strokeEllipse(c.w() / 2, y, r - 2, r - 2, 3, Palette::white());
    IconArt::draw(c, "globe", c.w() / 2, y, r);
}

// A language button names its language in that language's own words.
void language(Canvas& c, const ArtWords& words) {
    // Only the eleven supported codes work here, as ownName() has no English fallback and throws.
    const std::string code = ArtBook::word(words, 0, "en");
    c.fillRoundedRect(4, 4, c.w() - 8, c.h() - 8, 26, Colour::hex("42a5f5"));
    c.strokeRoundedRect(4, 4, c.w() - 8, c.h() - 8, 26, 5, Palette::white());
    Typesetter::draw(c, LocalisedStrings::ownName(code), c.w() / 2, c.h() / 2, c.w() - 30, c.h() - 40,
                     outlined(c.h() * 0.36, Palette::white(), Palette::ink(), code));
}

void star(Canvas& c, double cx, double cy, double r, Colour colour) {
    std::vector<double> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up because y grows downwards; even ones
        // lie on the full radius, odd ones at 0.45 of it. With r = 10 the first is (cx, cy - 10)
        // and the second about (cx + 2.6, cy - 3.6).
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double radius = i % 2 ? r * 0.45 : r;
        points.push_back(cx + std::cos(a) * radius);
        points.push_back(cy + std::sin(a) * radius);
    }
    c.fillPolygon(points, colour);
}

void glow(Canvas& c, double alphaAtCentre) {
    // The fade ends at half the width, and cairo extends the last stop beyond it, so the corners
    // stay clear although the paint covers the whole canvas.
    cairo_pattern_t* pattern = cairo_pattern_create_radial(c.w() / 2, c.h() / 2, 0, c.w() / 2, c.h() / 2, c.w() / 2);
    cairo_pattern_add_color_stop_rgba(pattern, 0, 1, 1, 1, alphaAtCentre);
    cairo_pattern_add_color_stop_rgba(pattern, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr(), pattern);
    cairo_paint(c.cr());
    // The context holds its own reference to the pattern, so only ours is dropped here.
    cairo_pattern_destroy(pattern);
}

// White-ish textures: the emitters tint them with their start and finish colours.
void particle(Canvas& c, const ArtWords& words) {
    const std::string look = ArtBook::word(words, 0, "glow");
    // Half the width serves as the vertical centre too, so these looks expect a square texture.
    const double r = c.w() / 2;
    if (look == "leaf") {
        c.fillEllipse(r, r, r * 0.9, r * 0.4, Palette::white());
        c.line(r * 0.2, r, r * 1.8, r, 1.5, Colour::hex("cccccc"));
    } else if (look == "sparkle") {
        glow(c, 0.8);
        star(c, r, r, r * 0.9, Palette::white());
    } else if (look == "star") {
        star(c, r, r, r * 0.95, Palette::white());
    } else if (look == "note") {
        c.fillEllipse(r * 0.7, r * 1.45, r * 0.35, r * 0.27, Palette::white());
        c.line(r * 1.0, r * 1.45, r * 1.0, r * 0.3, r * 0.14, Palette::white());
        c.line(r * 1.0, r * 0.3, r * 1.6, r * 0.6, r * 0.18, Palette::white());
    } else {
        // Any look not matched above ends here, not just "glow".
        glow(c, 1.0);
    }
}

}  // namespace

void InterfaceArt::addTo(ArtBook& book) {
    book.add("button", button);
    book.add("ring", ring);
    book.add("bubble", bubble);
    book.add("panel", panel);
    book.add("letter", letter);
    book.add("word", word);
    book.add("title", title);
    book.add("popupbox", popupbox);
    book.add("language", language);
    book.add("particle", particle);
}
