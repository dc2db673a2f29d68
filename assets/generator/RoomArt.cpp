/*
 * Paints the bedroom furniture and the separate pieces of the jack-in-the-box, one picture per
 * function. Positions are mostly fractions of the canvas, while repeated details such as folds,
 * dots and coils use fixed pixel steps, so a larger canvas shows more of them instead of bigger
 * ones. The lamp and the box lid read the first art word to choose their state; the others ignore
 * the words. The functions are reached through the names that addTo() puts into the book.
 */
#include "RoomArt.h"

#include <cmath>

#include "ArtBook.h"
#include "Palette.h"

namespace {

void gramophone(Canvas& c, const ArtWords&) {
    c.fillRoundedRect(c.w() * 0.1, c.h() * 0.65, c.w() * 0.8, c.h() * 0.35, 8, Palette::wood());
    c.line(c.w() * 0.5, c.h() * 0.65, c.w() * 0.45, c.h() * 0.4, 6, Colour::hex("9e9e9e"));
    // The narrow end of the horn overlaps the tip of the arm, and the ellipse painted next covers
    // its slanted upper edge, spanning the same 0.05 to 0.95 of the width.
    c.fillPolygon({c.w() * 0.45, c.h() * 0.42, c.w() * 0.05, c.h() * 0.02, c.w() * 0.95, c.h() * 0.15},
                  Colour::hex("f9a825"));
    c.fillEllipse(c.w() * 0.5, c.h() * 0.09, c.w() * 0.45, c.h() * 0.07, Colour::hex("ffd54f"));
    c.fillEllipse(c.w() * 0.5, c.h() * 0.7, c.w() * 0.3, c.h() * 0.04, Palette::ink());
}

void rug(Canvas& c, const ArtWords&) {
    c.fillEllipse(c.w() / 2, c.h() / 2, c.w() * 0.48, c.h() * 0.45, Colour::hex("ad1457"));
    c.strokeEllipse(c.w() / 2, c.h() / 2, c.w() * 0.38, c.h() * 0.33, 5, Colour::hex("f8bbd0"));
}

void curtain(Canvas& c, const ArtWords&) {
    c.fillRect(0, 0, c.w(), c.h() * 0.05, Palette::darkBark());
    for (int side = 0; side < 2; ++side) {
        // Each half takes 0.35 of the width, leaving the middle 0.3 clear.
        const double x = side == 0 ? 0 : c.w() * 0.65;
        c.fillRoundedRect(x, c.h() * 0.04, c.w() * 0.35, c.h() * 0.96, 20, Colour::hex("8e24aa"));
        // On a canvas 300 wide a half is 105 px, which gives folds at 15, 40, 65 and 90 px from
        // its left edge.
        for (double fold = x + 15; fold < x + c.w() * 0.35; fold += 25)
            c.line(fold, c.h() * 0.08, fold, c.h() * 0.95, 3, Colour::hex("6a1b9a"));
    }
}

void bed(Canvas& c, const ArtWords&) {
    c.fillRoundedRect(0, 0, c.w() * 0.12, c.h(), 10, Palette::wood());
    c.fillRoundedRect(c.w() * 0.88, c.h() * 0.3, c.w() * 0.12, c.h() * 0.7, 10, Palette::wood());
    c.fillRoundedRect(c.w() * 0.05, c.h() * 0.45, c.w() * 0.9, c.h() * 0.35, 12, Colour::hex("e3f2fd"));
    // The rail starts at 0.78 of the height, just above the mattress bottom at 0.8, and so hides
    // its lower rounded corners.
    c.fillRect(c.w() * 0.05, c.h() * 0.78, c.w() * 0.9, c.h() * 0.1, Palette::darkBark());
}

void pillow(Canvas& c, const ArtWords&) {
    // The 2 px inset leaves room for the outline, half of whose width falls outside the shape.
    c.fillRoundedRect(2, c.h() * 0.1, c.w() - 4, c.h() * 0.8, c.h() * 0.35, Palette::white());
    c.strokeRoundedRect(2, c.h() * 0.1, c.w() - 4, c.h() * 0.8, c.h() * 0.35, 2, Colour::hex("90caf9"));
}

void table(Canvas& c, const ArtWords&) {
    c.fillRect(c.w() * 0.15, 0, c.w() * 0.7, c.h() * 0.55, Palette::wood());
    c.fillRect(c.w() * 0.4, c.h() * 0.15, c.w() * 0.2, c.h() * 0.08, Palette::gold());
    c.fillRect(c.w() * 0.18, c.h() * 0.55, c.w() * 0.1, c.h() * 0.45, Palette::darkBark());
    c.fillRect(c.w() * 0.72, c.h() * 0.55, c.w() * 0.1, c.h() * 0.45, Palette::darkBark());
}

void tabletop(Canvas& c, const ArtWords&) { c.fillRoundedRect(0, 0, c.w(), c.h(), 6, Colour::hex("a1673a")); }

void blanket(Canvas& c, const ArtWords&) {
    c.fillRoundedRect(0, c.h() * 0.1, c.w(), c.h() * 0.9, 30, Colour::hex("5c6bc0"));
    // A canvas 200 wide gets dots at 30, 90 and 150.
    for (double x = 30; x < c.w(); x += 60) c.fillEllipse(x, c.h() * 0.55, 9, 9, Colour::hex("fff59d"));
    // The turned-down edge comes last and squares off the rounded upper corners of the blanket.
    c.fillRect(0, c.h() * 0.1, c.w(), c.h() * 0.12, Colour::hex("c5cae9"));
}

void lamp(Canvas& c, const ArtWords& words) {
    const bool on = ArtBook::word(words, 0, "off") == "on";
    // The half transparent glow goes first so that it lies behind the shade and stand. Words other
    // than "on" leave the lamp dark.
    if (on) c.fillEllipse(c.w() * 0.3, c.h() * 0.35, c.w() * 0.3, c.h() * 0.35, Colour::hex("fff59d").withAlpha(0.5));
    c.fillPolygon(
        {c.w() * 0.08, c.h() * 0.4, c.w() * 0.18, c.h() * 0.05, c.w() * 0.42, c.h() * 0.05, c.w() * 0.52, c.h() * 0.4},
        Colour::hex(on ? "ffee58" : "9575cd"));
    c.line(c.w() * 0.3, c.h() * 0.4, c.w() * 0.3, c.h() * 0.95, 5, Colour::hex("616161"));
    c.fillEllipse(c.w() * 0.3, c.h() * 0.95, c.w() * 0.15, c.h() * 0.04, Colour::hex("424242"));
    c.line(c.w() * 0.45, c.h() * 0.38, c.w() * 0.45, c.h() * 0.5, 1.5, Palette::ink());
}

void boxrim(Canvas& c, const ArtWords&) { c.fillRoundedRect(0, 0, c.w(), c.h(), 4, Colour::hex("c62828")); }

// Lid frames: 0 shut, 1 tilting, 2 upright.
void boxlid(Canvas& c, const ArtWords& words) {
    const double open = ArtBook::number(words, 0, 0) / 2.0;
    cairo_save(c.cr());
    // Moving the origin to the hinge before rotating makes the lid swing around its left end
    // instead of the canvas corner.
    cairo_translate(c.cr(), c.w() * 0.05, c.h() - 8);
    // A negative angle lifts the right end, by 40.5 degrees at frame 1 and 81 at frame 2. With a
    // width of 100 the raised end stands about 91 px above the hinge, which is itself 8 px above
    // the bottom, so the canvas must be about as tall as it is wide.
    cairo_rotate(c.cr(), -open * M_PI * 0.45);
    c.fillRoundedRect(0, -14, c.w() * 0.9, 14, 4, Colour::hex("1e88e5"));
    c.fillRect(c.w() * 0.4, -14, c.w() * 0.1, 14, Palette::gold());
    cairo_restore(c.cr());
}

void spring(Canvas& c, const ArtWords&) {
    // Each coil drops 5 px across the width and the next starts 10 px lower; a height of 40 gives
    // coils at 4, 14, 24 and 34.
    for (double y = 4; y < c.h(); y += 10) c.line(2, y, c.w() - 2, y + 5, 3, Colour::hex("bdbdbd"));
}

void jack(Canvas& c, const ArtWords&) {
    c.fillEllipse(c.w() / 2, c.h() * 0.55, c.w() * 0.35, c.w() * 0.35, Colour::hex("ffe0b2"));
    // The hat follows the head and covers its crown.
    c.fillPolygon({c.w() * 0.15, c.h() * 0.35, c.w() / 2, 0, c.w() * 0.85, c.h() * 0.35}, Colour::hex("e53935"));
    c.fillEllipse(c.w() / 2, 4, 5, 5, Palette::gold());
    c.fillEllipse(c.w() / 2, c.h() * 0.62, 6, 6, Palette::red());
    c.fillEllipse(c.w() * 0.38, c.h() * 0.5, 3, 3, Palette::ink());
    c.fillEllipse(c.w() * 0.62, c.h() * 0.5, 3, 3, Palette::ink());
}

void boxfront(Canvas& c, const ArtWords&) {
    c.fillRoundedRect(0, 0, c.w(), c.h(), 6, Colour::hex("e53935"));
    c.fillPolygon({c.w() / 2, c.h() * 0.2, c.w() * 0.7, c.h() / 2, c.w() / 2, c.h() * 0.8, c.w() * 0.3, c.h() / 2},
                  Palette::gold());
}

}  // namespace

void RoomArt::addTo(ArtBook& book) {
    book.add("gramophone", gramophone);
    book.add("rug", rug);
    book.add("curtain", curtain);
    book.add("bed", bed);
    book.add("pillow", pillow);
    book.add("table", table);
    book.add("tabletop", tabletop);
    book.add("blanket", blanket);
    book.add("lamp", lamp);
    book.add("boxrim", boxrim);
    book.add("boxlid", boxlid);
    book.add("spring", spring);
    book.add("jack", jack);
    book.add("boxfront", boxfront);
}
