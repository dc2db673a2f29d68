/*
 * Paints garden plants, stones and holes as simple shapes whose places are mostly fractions of the
 * canvas, so one design fits many sizes. The painters live in an unnamed namespace and are reached
 * through the names that addTo() registers in the ArtBook. Some read words from the art line to
 * choose a frame, colour or side. Later shapes cover earlier ones, so the order of the calls is
 * part of each picture.
 */
#include "PlantArt.h"

#include <cmath>

#include "ArtBook.h"
#include "Palette.h"

namespace {

void stemWithLeaves(Canvas& c, double headY) {
    c.line(c.w() / 2, c.h(), c.w() / 2, headY, std::max(3.0, c.w() * 0.06), Palette::darkGrass());
    c.fillEllipse(c.w() * 0.32, c.h() * 0.78, c.w() * 0.18, c.w() * 0.07, Palette::leaf());
    c.fillEllipse(c.w() * 0.68, c.h() * 0.68, c.w() * 0.18, c.w() * 0.07, Palette::leaf());
}

// Openness 0 is a closed bud, 3 a full bloom: the frames of one flower differ visibly.
void flower(Canvas& c, const ArtWords& words) {
    // Frames 0 to 3 become 0 to 1, so frame 1 gives about 0.33.
    const double open = ArtBook::number(words, 0, 3) / 3.0;
    const Colour petal = Colour::hex(ArtBook::word(words, 1, "ff6fa0"));
    const double cx = c.w() / 2, cy = c.h() * 0.3;
    stemWithLeaves(c, cy);
    // On a canvas 100 wide the reach grows from 12 to 42. A petal ends at 0.6 + 0.45 = 1.05 times
    // the reach, so a full bloom extends 44.1 from the centre and stays within the half width of
    // 50.
    const double reach = c.w() * (0.12 + 0.3 * open);
    for (int i = 0; i < 6; ++i) {
        const double angle = i * M_PI / 3;
        c.fillEllipse(cx + std::cos(angle) * reach * 0.6, cy + std::sin(angle) * reach * 0.6, reach * 0.45,
                      reach * 0.45, petal);
    }
    // The middle comes last to cover the inner ends of the petals. Frame 0 stays petal coloured;
    // frame 1 is already past 0.1 and turns gold.
    c.fillEllipse(cx, cy, c.w() * (0.08 + 0.08 * open), c.w() * (0.08 + 0.08 * open),
                  open > 0.1 ? Palette::gold() : petal.darker(0.2));
}

void tulip(Canvas& c, const ArtWords& words) {
    const double open = ArtBook::number(words, 0, 0) / 3.0;
    const double cx = c.w() / 2, cy = c.h() * 0.3;
    stemWithLeaves(c, cy);
    const Colour petal = Colour::hex("ff5a7a");
    for (int side = -1; side <= 1; side += 2) {
        // Each petal gets its own save and restore, otherwise the second rotation would add to the
        // first.
        cairo_save(c.cr());
        cairo_translate(c.cr(), cx, cy + c.h() * 0.08);
        // The pivot sits near the foot of the petal, so the tops swing outwards, by 0.9 radians or
        // about 52 degrees at frame 3.
        cairo_rotate(c.cr(), side * open * 0.9);
        c.fillEllipse(side * c.w() * 0.1, -c.h() * 0.09, c.w() * 0.16, c.h() * 0.12, petal);
        cairo_restore(c.cr());
    }
    c.fillEllipse(cx, cy, c.w() * 0.14, c.h() * 0.13, petal.darker(0.15));
    if (open > 0.5) c.fillEllipse(cx, cy - c.h() * 0.06, c.w() * 0.06, c.w() * 0.06, Palette::gold());
}

void flowerbush(Canvas& c, const ArtWords&) {
    c.fillEllipse(c.w() / 2, c.h() * 0.7, c.w() * 0.48, c.h() * 0.3, Palette::darkGrass());
    const char* colours[] = {"ff6fa0", "ffc83f", "ffffff", "b06bff", "ff8c42"};
    for (int i = 0; i < 7; ++i) {
        // The fractional parts scatter the blossoms without a random generator, so each run paints
        // the same bush. For i = 3, 1.11 leaves 0.11 and x is 0.227 of the width.
        const double x = c.w() * (0.15 + 0.7 * std::fmod(i * 0.37, 1.0));
        const double y = c.h() * (0.45 + 0.35 * std::fmod(i * 0.61, 1.0));
        c.fillEllipse(x, y, c.w() * 0.09, c.w() * 0.09, Colour::hex(colours[i % 5]));
        c.fillEllipse(x, y, c.w() * 0.03, c.w() * 0.03, Palette::gold().darker(0.2));
    }
}

void mushroom(Canvas& c, const ArtWords&) {
    c.fillRoundedRect(c.w() * 0.38, c.h() * 0.45, c.w() * 0.24, c.h() * 0.55, 6, Colour::hex("f5efe0"));
    cairo_save(c.cr());
    // The clip ends at the centre line of the cap ellipse, so just its upper half is painted,
    // overlapping the stem top by 0.02 of the height. The restore lifts the clip for later
    // drawing.
    cairo_rectangle(c.cr(), 0, 0, c.w(), c.h() * 0.47);
    cairo_clip(c.cr());
    c.fillEllipse(c.w() / 2, c.h() * 0.47, c.w() * 0.48, c.h() * 0.4, Palette::red());
    cairo_restore(c.cr());
    c.fillEllipse(c.w() * 0.35, c.h() * 0.3, c.w() * 0.07, c.w() * 0.07, Palette::white());
    c.fillEllipse(c.w() * 0.62, c.h() * 0.25, c.w() * 0.08, c.w() * 0.08, Palette::white());
}

void stone(Canvas& c, const ArtWords&) {
    c.fillEllipse(c.w() / 2, c.h() * 0.55, c.w() * 0.48, c.h() * 0.42, Colour::hex("9e9e9e"));
    c.fillEllipse(c.w() * 0.4, c.h() * 0.4, c.w() * 0.2, c.h() * 0.15, Colour::hex("c7c7c7"));
}

void hole(Canvas& c, const ArtWords&) {
    c.fillEllipse(c.w() / 2, c.h() / 2, c.w() * 0.48, c.h() * 0.45, Colour::hex("4e342e"));
    // The inner ellipse sits lower, leaving a rim of 0.18 of the height above it and 0.08 below,
    // which gives the hole depth.
    c.fillEllipse(c.w() / 2, c.h() * 0.55, c.w() * 0.38, c.h() * 0.32, Colour::hex("1b0f0a"));
}

void holerim(Canvas& c, const ArtWords&) {
    c.fillEllipse(c.w() / 2, c.h() * 0.7, c.w() * 0.48, c.h() * 0.3, Colour::hex("795548"));
    c.fillEllipse(c.w() / 2, c.h() * 0.85, c.w() * 0.4, c.h() * 0.2, Colour::hex("3e2723"));
}

void mound(Canvas& c, const ArtWords& words) {
    const bool front = ArtBook::word(words, 0, "back") == "front";
    // Centred on the bottom edge, so the canvas cuts off the lower half and leaves a dome.
    c.fillEllipse(c.w() / 2, c.h(), c.w() * 0.48, c.h() * 0.95, Colour::hex(front ? "8d6e63" : "6d4c41"));
    // A first word other than "front" counts as the back, which shows the dark opening.
    if (!front) c.fillEllipse(c.w() / 2, c.h() * 0.8, c.w() * 0.28, c.h() * 0.3, Colour::hex("1b0f0a"));
    for (double x = c.w() * 0.2; x < c.w() * 0.8; x += c.w() * 0.15)
        c.fillEllipse(x, c.h() * 0.75, 2.5, 2.5, Colour::hex("3e2723"));
}

}  // namespace

void PlantArt::addTo(ArtBook& book) {
    book.add("flower", flower);
    book.add("tulip", tulip);
    book.add("flowerbush", flowerbush);
    book.add("mushroom", mushroom);
    book.add("stone", stone);
    book.add("hole", hole);
    book.add("holerim", holerim);
    book.add("mound", mound);
}
