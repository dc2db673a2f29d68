/*
 * Paints garden props from basic shapes, each function filling one canvas with one picture or one
 * animation frame. Where a prop has frames or parts, the first word of the art line selects it,
 * and the remaining geometry stays put so that the frames line up. Most measures are fractions of
 * the canvas, while small details such as eyes and line widths are fixed in pixels. The painters
 * are private to this source and are reached through the names that addTo() registers. Shapes are
 * painted back to front, so reordering calls changes what is hidden.
 */
#include "PropArt.h"

#include <cmath>

#include "ArtBook.h"
#include "Palette.h"

namespace {

void pole(Canvas& c, const ArtWords&) { c.fillRoundedRect(c.w() * 0.3, 0, c.w() * 0.4, c.h(), 4, Palette::wood()); }

// Four coloured blades; the angle word turns them so the frames spin.
void pinwheel(Canvas& c, const ArtWords& words) {
    // The word is in degrees, while cos and sin need radians.
    const double turn = ArtBook::number(words, 0, 0) * M_PI / 180;
    // The shorter side sets the radius, so the blades fit the canvas at every angle.
    const double r = std::min(c.w(), c.h()) * 0.48;
    const char* colours[] = {"e53935", "ffc83f", "43a047", "1e88e5"};
    for (int i = 0; i < 4; ++i) {
        const double a = turn + i * M_PI / 2;
        // Each blade spans 60 degrees of its 90, leaving a gap of 30. On a 100 x 100 canvas with
        // no turn, r is 48 and the first blade runs from (50, 50) to (98, 50) and about (64.4,
        // 74.9). The colours differ, so the picture repeats after a full 360 degrees, not after
        // 90.
        const double b = a + M_PI / 3;
        c.fillPolygon({c.w() / 2, c.h() / 2, c.w() / 2 + std::cos(a) * r, c.h() / 2 + std::sin(a) * r,
                       c.w() / 2 + std::cos(b) * r * 0.6, c.h() / 2 + std::sin(b) * r * 0.6},
                      Colour::hex(colours[i]));
    }
    // Painted last to cover the point where the blades meet.
    c.fillEllipse(c.w() / 2, c.h() / 2, r * 0.12, r * 0.12, Palette::white());
}

void figure(Canvas& c, const ArtWords&) {
    const double cx = c.w() / 2;
    c.fillRect(cx - c.w() * 0.2, c.h() * 0.7, c.w() * 0.15, c.h() * 0.3, Colour::hex("3949ab"));
    c.fillRect(cx + c.w() * 0.05, c.h() * 0.7, c.w() * 0.15, c.h() * 0.3, Colour::hex("3949ab"));
    // The coat reaches down to 0.74 of the height and covers the leg tops, which start at 0.7, so
    // no gap shows between them.
    c.fillRoundedRect(cx - c.w() * 0.3, c.h() * 0.32, c.w() * 0.6, c.h() * 0.42, 12, Colour::hex("e53935"));
    // Both radii come from the width, which keeps the head round on a tall canvas.
    c.fillEllipse(cx, c.h() * 0.22, c.w() * 0.22, c.w() * 0.22, Palette::belly());
    c.fillRect(cx - c.w() * 0.32, c.h() * 0.06, c.w() * 0.64, c.h() * 0.04, Colour::hex("f9a825"));
    c.fillRect(cx - c.w() * 0.18, 0, c.w() * 0.36, c.h() * 0.08, Colour::hex("f9a825"));
    c.fillEllipse(cx - c.w() * 0.08, c.h() * 0.21, 3, 3, Palette::ink());
    c.fillEllipse(cx + c.w() * 0.08, c.h() * 0.21, 3, 3, Palette::ink());
}

void treehouse(Canvas& c, const ArtWords&) {
    c.fillRoundedRect(c.w() * 0.15, c.h() * 0.25, c.w() * 0.7, c.h() * 0.75, 20, Palette::bark());
    // The roof base lies 0.05 of the height below the trunk top and hides its rounded corners.
    c.fillPolygon({0, c.h() * 0.3, c.w() / 2, 0, c.w(), c.h() * 0.3}, Colour::hex("c0392b"));
    c.fillRoundedRect(c.w() * 0.3, c.h() * 0.38, c.w() * 0.4, c.h() * 0.44, 14, Palette::darkBark());
    c.fillEllipse(c.w() * 0.75, c.h() * 0.3, c.w() * 0.08, c.w() * 0.08, Colour::hex("fff59d"));
}

// Door frames: 0 closed, 1 ajar, 2 wide open (the panel narrows, the dark gap grows).
void door(Canvas& c, const ArtWords& words) {
    const double open = ArtBook::number(words, 0, 0) / 2.0;
    // The dark doorway fills the whole canvas first; whatever the panel leaves uncovered shows as
    // the gap.
    c.fillRoundedRect(0, 0, c.w(), c.h(), 8, Colour::hex("1b0f0a"));
    // The left edge stays fixed as the hinge side. A door 100 wide has a panel of 100, 60 and 20
    // for frames 0, 1 and 2.
    const double panel = c.w() * (1 - 0.8 * open);
    c.fillRoundedRect(0, 0, panel, c.h(), 8, Palette::wood());
    // The outline is 4 px narrower than the panel, so at frame 2 the canvas must be wider than 20
    // px to leave it a positive width.
    c.strokeRoundedRect(2, 2, panel - 4, c.h() - 4, 6, 3, Palette::darkBark());
    c.fillEllipse(panel * 0.8, c.h() / 2, 3.5, 3.5, Palette::gold());
}

void birdhouse(Canvas& c, const ArtWords&) {
    c.fillRect(c.w() * 0.15, c.h() * 0.35, c.w() * 0.7, c.h() * 0.6, Colour::hex("ffcc80"));
    c.fillPolygon({0, c.h() * 0.4, c.w() / 2, 0, c.w(), c.h() * 0.4}, Colour::hex("c0392b"));
    c.fillEllipse(c.w() / 2, c.h() * 0.6, c.w() * 0.14, c.w() * 0.14, Colour::hex("3e2723"));
    c.fillRect(c.w() * 0.45, c.h() * 0.75, c.w() * 0.1, c.h() * 0.05, Palette::darkBark());
}

void stand(Canvas& c, const ArtWords& words) {
    c.fillRect(c.w() * 0.42, c.h() * 0.15, c.w() * 0.16, c.h() * 0.85, Palette::wood());
    c.fillRect(c.w() * 0.15, c.h() * 0.12, c.w() * 0.7, c.h() * 0.05, Palette::darkBark());
    // The bare stand is finished here; just the word "bird" adds the bird on top.
    if (ArtBook::word(words, 0, "") != "bird") return;
    // The body ends at 0.13 of the height and the board begins at 0.12, so the bird rests on the
    // board without a gap.
    c.fillEllipse(c.w() * 0.5, c.h() * 0.07, c.w() * 0.25, c.h() * 0.06, Colour::hex("90a4ae"));
    c.fillEllipse(c.w() * 0.7, c.h() * 0.04, c.w() * 0.1, c.w() * 0.1, Colour::hex("b0bec5"));
    c.fillPolygon({c.w() * 0.79, c.h() * 0.035, c.w() * 0.9, c.h() * 0.045, c.w() * 0.79, c.h() * 0.055},
                  Colour::hex("ff9800"));
}

void hive(Canvas& c, const ArtWords&) {
    for (int i = 0; i < 4; ++i) {
        // The rings are 0.18 of the height apart and 0.22 tall, so each overlaps the one above by
        // 0.04. Their half widths grow from 0.30 to 0.42 of the canvas width towards the bottom.
        const double y = c.h() * (0.25 + i * 0.18);
        c.fillEllipse(c.w() / 2, y, c.w() * (0.3 + 0.04 * i), c.h() * 0.11, Colour::hex(i % 2 ? "f9a825" : "fbc02d"));
    }
    c.fillEllipse(c.w() / 2, c.h() * 0.75, c.w() * 0.1, c.h() * 0.06, Colour::hex("3e2723"));
    // The cord ends at 0.15 of the height, just inside the top ring, which starts at 0.14.
    c.line(c.w() / 2, 0, c.w() / 2, c.h() * 0.15, 3, Palette::darkBark());
}

void ladybug(Canvas& c, const ArtWords&) {
    c.fillEllipse(c.w() * 0.55, c.h() / 2, c.w() * 0.4, c.h() * 0.42, Palette::red());
    c.line(c.w() * 0.55, c.h() * 0.1, c.w() * 0.55, c.h() * 0.9, 1.5, Palette::ink());
    // The head overlaps the front of the body, so the ladybug faces left.
    c.fillEllipse(c.w() * 0.13, c.h() / 2, c.w() * 0.12, c.h() * 0.2, Palette::ink());
    c.fillEllipse(c.w() * 0.45, c.h() * 0.35, 3, 3, Palette::ink());
    c.fillEllipse(c.w() * 0.7, c.h() * 0.6, 3, 3, Palette::ink());
}

void windmill(Canvas& c, const ArtWords&) {
    c.fillPolygon({c.w() * 0.2, c.h(), c.w() * 0.35, c.h() * 0.15, c.w() * 0.65, c.h() * 0.15, c.w() * 0.8, c.h()},
                  Colour::hex("efebe9"));
    // The cap base lies below the tower top, 0.18 against 0.15 of the height, so the two join.
    c.fillPolygon({c.w() * 0.25, c.h() * 0.18, c.w() / 2, 0, c.w() * 0.75, c.h() * 0.18}, Colour::hex("8d6e63"));
    c.fillRoundedRect(c.w() * 0.4, c.h() * 0.75, c.w() * 0.2, c.h() * 0.25, 6, Palette::darkBark());
}

// Both eye states use the same centres, so switching frames moves nothing but the lids. On a
// canvas 100 wide the closed left eye is a line from 35 to 45 and the open one a dot at 40.
void scarecrowFace(Canvas& c, bool blinking) {
    c.fillEllipse(c.w() / 2, c.h() * 0.2, c.w() * 0.28, c.w() * 0.28, Colour::hex("ffe0b2"));
    c.fillPolygon({c.w() * 0.15, c.h() * 0.1, c.w() / 2, 0, c.w() * 0.85, c.h() * 0.1}, Colour::hex("a1887f"));
    for (double x : {0.4, 0.6}) {
        if (blinking)
            c.line(c.w() * (x - 0.05), c.h() * 0.19, c.w() * (x + 0.05), c.h() * 0.19, 2.5, Palette::ink());
        else
            c.fillEllipse(c.w() * x, c.h() * 0.19, 4, 4, Palette::ink());
    }
    c.line(c.w() * 0.42, c.h() * 0.26, c.w() * 0.58, c.h() * 0.26, 2, Colour::hex("c62828"));
}

void scarecrow(Canvas& c, const ArtWords& words) {
    const std::string part = ArtBook::word(words, 0, "body");
    if (part == "arms") {
        c.fillRoundedRect(0, c.h() * 0.3, c.w(), c.h() * 0.4, 6, Palette::wood());
        // The hands are centred 4 px from the edges with a radius of 8, so the canvas trims their
        // outer sides.
        c.fillEllipse(4, c.h() / 2, 8, c.h() * 0.45, Colour::hex("f9e79f"));
        c.fillEllipse(c.w() - 4, c.h() / 2, 8, c.h() * 0.45, Colour::hex("f9e79f"));
    } else if (part == "body") {
        c.fillRect(c.w() * 0.45, c.h() * 0.3, c.w() * 0.1, c.h() * 0.7, Palette::wood());
        c.fillRoundedRect(c.w() * 0.22, c.h() * 0.3, c.w() * 0.56, c.h() * 0.38, 10, Colour::hex("5c6bc0"));
        c.fillRect(c.w() * 0.3, c.h() * 0.42, c.w() * 0.12, c.h() * 0.1, Colour::hex("ef5350"));
    } else {
        // Every remaining word ends up here: "blink" closes the eyes, and an unknown part gives
        // the open-eyed face.
        scarecrowFace(c, part == "blink");
    }
}

void snakepole(Canvas& c, const ArtWords&) {
    c.fillRoundedRect(c.w() * 0.35, 0, c.w() * 0.3, c.h(), 5, Palette::bark());
    for (double y = c.h() * 0.2; y < c.h(); y += c.h() * 0.2)
        c.line(c.w() * 0.3, y, c.w() * 0.7, y + 8, 2, Palette::darkBark());
}

void snaketop(Canvas& c, const ArtWords&) {
    c.fillEllipse(c.w() / 2, c.h() * 0.6, c.w() * 0.4, c.h() * 0.35, Colour::hex("66bb6a"));
    c.fillEllipse(c.w() * 0.38, c.h() * 0.5, 5, 5, Palette::white());
    c.fillEllipse(c.w() * 0.62, c.h() * 0.5, 5, 5, Palette::white());
    // The pupils must follow the whites; a radius of 2 inside 5 leaves a white ring of 3 px.
    c.fillEllipse(c.w() * 0.38, c.h() * 0.5, 2, 2, Palette::ink());
    c.fillEllipse(c.w() * 0.62, c.h() * 0.5, 2, 2, Palette::ink());
}

// Wing frames: 0 open, 1 half, 2 folded.
void butterfly(Canvas& c, const ArtWords& words) {
    // Frames 0, 1 and 2 give 1, 0.6 and 0.2. The word must stay below 2.5, where the wings reach
    // zero width.
    const double fold = 1 - 0.4 * ArtBook::number(words, 0, 0);
    const double cx = c.w() / 2;
    for (int side = -1; side <= 1; side += 2) {
        // Offset and radius shrink together, so the inner edge of the upper wing stays at the
        // body. On a canvas 100 wide the radius goes from 22 to 4.4.
        c.fillEllipse(cx + side * c.w() * 0.22 * fold, c.h() * 0.38, c.w() * 0.22 * fold, c.h() * 0.3,
                      Colour::hex("ff80ab"));
        c.fillEllipse(cx + side * c.w() * 0.17 * fold, c.h() * 0.72, c.w() * 0.15 * fold, c.h() * 0.2,
                      Colour::hex("64b5f6"));
    }
    // The body keeps its 6 px width in each frame and covers the wing roots.
    c.fillRoundedRect(cx - 3, c.h() * 0.2, 6, c.h() * 0.65, 3, Palette::ink());
    c.line(cx, c.h() * 0.2, cx - 8, c.h() * 0.05, 1.5, Palette::ink());
    c.line(cx, c.h() * 0.2, cx + 8, c.h() * 0.05, 1.5, Palette::ink());
}

void shadow(Canvas& c, const ArtWords&) {
    c.fillEllipse(c.w() / 2, c.h() / 2, c.w() * 0.48, c.h() * 0.45, Colour{0, 0, 0, 0.3});
}

}  // namespace

void PropArt::addTo(ArtBook& book) {
    book.add("pole", pole);
    book.add("pinwheel", pinwheel);
    book.add("figure", figure);
    book.add("treehouse", treehouse);
    book.add("door", door);
    book.add("birdhouse", birdhouse);
    book.add("stand", stand);
    book.add("hive", hive);
    book.add("ladybug", ladybug);
    book.add("windmill", windmill);
    book.add("scarecrow", scarecrow);
    book.add("snakepole", snakepole);
    book.add("snaketop", snaketop);
    book.add("butterfly", butterfly);
    book.add("shadow", shadow);
}
