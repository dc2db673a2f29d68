/*
 * Paints character parts from a few flat shapes, placed and sized mostly as fractions of the
 * canvas so that a part scales with its region. Later shapes cover earlier ones, so the order of
 * calls within a method decides what stays visible. The head and face painters pass the mood on to
 * the shared eyes, and most of them to the shared mouth; the bird and the clock show it with a
 * beak and a hand instead. Methods that use cr() directly must leave no path, clip or transform
 * behind for the next shape.
 */
#include "CharacterArt.h"

#include <cmath>

#include "Palette.h"

// The spacing is the distance between the eye centres and size is the horizontal radius of one
// eye. With cx 50 and spacing 20 the eyes are at 40 and 60.
void CharacterArt::eyes(Canvas& c, double cx, double cy, double spacing, double size, FaceMood mood) {
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * spacing / 2;
        if (mood == FaceMood::blink) {
            // The closed lid is as wide as the open eye and at least 1.5 px thick, so that it
            // stays visible on small heads.
            c.line(x - size, cy, x + size, cy, std::max(1.5, size * 0.35), Palette::ink());
            continue;
        }
        c.fillEllipse(x, cy, size, size * 1.15, Palette::white());
        // The pupil sits right of the eye's centre, giving a look to the right. It reaches 0.2 +
        // 0.55 = 0.75 of the radius and so stays inside the white.
        c.fillEllipse(x + size * 0.2, cy, size * 0.55, size * 0.65, Palette::ink());
    }
}

void CharacterArt::mouth(Canvas& c, double cx, double cy, double width, FaceMood mood) {
    if (mood == FaceMood::talk) {
        c.fillEllipse(cx, cy, width * 0.35, width * 0.3, Colour::hex("8b1a1a"));
        return;
    }
    // With y growing downwards, the arc from 0.3 to pi - 0.3 runs through the lowest point of the
    // circle and makes a smile. Its bottom is at cy + 0.1 * width. The path must be empty here, or
    // cairo would draw a line to the start of the arc.
    cairo_arc(c.cr(), cx, cy - width * 0.3, width * 0.4, 0.3, M_PI - 0.3);
    cairo_set_source_rgb(c.cr(), 0.2, 0.1, 0.1);
    cairo_set_line_width(c.cr(), std::max(1.5, width * 0.08));
    cairo_stroke(c.cr());
}

void CharacterArt::furBody(Canvas& c, Colour fur, Colour belly) {
    c.fillEllipse(c.w() / 2, c.h() / 2, c.w() * 0.48, c.h() * 0.48, fur);
    // The belly is off centre to the right, the side where furHead puts the muzzle and nose, so
    // body and head face the same way.
    c.fillEllipse(c.w() * 0.58, c.h() * 0.55, c.w() * 0.26, c.h() * 0.34, belly);
}

// With longEars set, no ears are drawn here; the longEars painter supplies them as a picture of
// their own.
void CharacterArt::furHead(Canvas& c, Colour fur, FaceMood mood, bool longEars) {
    // The shorter side sets the radius so the head keeps its shape in a long region. On 100 by
    // 100, r is 36: the head spans 24 to 96 down the canvas and the ear tips reach 6.
    const double r = std::min(c.w(), c.h()) * 0.36;
    const double cx = c.w() / 2, cy = c.h() * 0.6;
    if (!longEars) {
        // The ears come before the head ellipse, which then hides their lower corners.
        c.fillPolygon({cx - r * 0.9, cy - r * 0.4, cx - r * 0.6, cy - r * 1.5, cx - r * 0.2, cy - r * 0.8}, fur);
        c.fillPolygon({cx + r * 0.9, cy - r * 0.4, cx + r * 0.6, cy - r * 1.5, cx + r * 0.2, cy - r * 0.8}, fur);
    }
    c.fillEllipse(cx, cy, r * 1.15, r, fur);
    c.fillEllipse(cx + r * 0.45, cy + r * 0.35, r * 0.45, r * 0.35, Palette::belly());
    c.fillEllipse(cx + r * 0.75, cy + r * 0.2, r * 0.14, r * 0.12, Palette::ink());
    eyes(c, cx + r * 0.1, cy - r * 0.15, r * 0.8, r * 0.22, mood);
    mouth(c, cx + r * 0.45, cy + r * 0.55, r * 0.5, mood);
}

// Three overlapping lobes from the bottom up, each lighter than the last, so the tip is the
// palest.
void CharacterArt::bushyTail(Canvas& c, Colour fur) {
    c.fillEllipse(c.w() * 0.55, c.h() * 0.6, c.w() * 0.38, c.h() * 0.38, fur);
    c.fillEllipse(c.w() * 0.4, c.h() * 0.3, c.w() * 0.38, c.h() * 0.28, fur.lighter(0.15));
    c.fillEllipse(c.w() * 0.55, c.h() * 0.18, c.w() * 0.25, c.h() * 0.16, fur.lighter(0.3));
}

void CharacterArt::paw(Canvas& c, Colour fur) {
    // Slightly darker than the fur passed in, so the paw stands out against a body of the same
    // colour.
    c.fillEllipse(c.w() / 2, c.h() / 2, c.w() * 0.45, c.h() * 0.47, fur.darker(0.1));
}

void CharacterArt::branch(Canvas& c) {
    c.fillRect(c.w() * 0.25, 0, c.w() * 0.3, c.h(), Palette::bark());
    // The bough starts at the trunk's left edge and runs to the right border, 2% to 8% down from
    // the top. treeSquirrel places its squirrel by this height.
    c.fillRect(c.w() * 0.25, c.h() * 0.02, c.w() * 0.75, c.h() * 0.06, Palette::bark());
    c.fillEllipse(c.w() * 0.9, c.h() * 0.04, c.w() * 0.12, c.h() * 0.05, Palette::leaf());
}

void CharacterArt::snakeBody(Canvas& c) {
    cairo_move_to(c.cr(), c.w() * 0.5, c.h() * 0.05);
    cairo_curve_to(c.cr(), c.w() * 0.05, c.h() * 0.3, c.w() * 0.95, c.h() * 0.6, c.w() * 0.3, c.h() * 0.9);
    cairo_set_line_width(c.cr(), c.w() * 0.28);
    cairo_set_source_rgb(c.cr(), 0.3, 0.69, 0.31);
    // The curve is kept after the wide stroke so that the narrow belly stripe follows exactly the
    // same line. The second stroke then clears it.
    cairo_stroke_preserve(c.cr());
    cairo_set_line_width(c.cr(), c.w() * 0.08);
    cairo_set_source_rgb(c.cr(), 0.8, 0.9, 0.4);
    cairo_stroke(c.cr());
}

void CharacterArt::snakeHead(Canvas& c, FaceMood mood) {
    c.fillEllipse(c.w() / 2, c.h() / 2, c.w() * 0.45, c.h() * 0.42, Colour::hex("4caf50"));
    eyes(c, c.w() / 2, c.h() * 0.4, c.w() * 0.4, c.w() * 0.08, mood);
    mouth(c, c.w() / 2, c.h() * 0.7, c.w() * 0.3, mood);
}

void CharacterArt::tongue(Canvas& c) {
    // The stem rises from the bottom edge to 30% from the top, where two thinner lines fork
    // towards the upper corners.
    c.line(c.w() / 2, c.h(), c.w() / 2, c.h() * 0.3, c.w() * 0.15, Palette::red());
    c.line(c.w() / 2, c.h() * 0.3, c.w() * 0.2, 0, c.w() * 0.12, Palette::red());
    c.line(c.w() / 2, c.h() * 0.3, c.w() * 0.8, 0, c.w() * 0.12, Palette::red());
}

void CharacterArt::wing(Canvas& c, Colour colour) {
    c.fillEllipse(c.w() / 2, c.h() / 2, c.w() * 0.48, c.h() * 0.46, colour);
    // The outline runs a little inside the filled edge, which leaves room for its stroke before
    // the canvas border.
    c.strokeEllipse(c.w() / 2, c.h() / 2, c.w() * 0.45, c.h() * 0.43, 2, colour.darker(0.3));
}

void CharacterArt::birdBody(Canvas& c) {
    c.fillEllipse(c.w() / 2, c.h() / 2, c.w() * 0.48, c.h() * 0.46, Colour::hex("cfd8dc"));
    c.fillEllipse(c.w() * 0.62, c.h() * 0.6, c.w() * 0.25, c.h() * 0.3, Palette::white());
    c.line(c.w() * 0.45, c.h(), c.w() * 0.45, c.h() * 0.85, 4, Colour::hex("ff9800"));
}

void CharacterArt::birdHead(Canvas& c, FaceMood mood) {
    const double r = std::min(c.w(), c.h()) * 0.4;
    c.fillEllipse(c.w() * 0.45, c.h() / 2, r, r, Colour::hex("eceff1"));
    // Talking raises only the upper edge of the beak, so its base grows from 10% to 16% of the
    // height while the tip stays in place.
    const double beakTop = mood == FaceMood::talk ? c.h() * 0.42 : c.h() * 0.48;
    c.fillPolygon({c.w() * 0.8, beakTop, c.w(), c.h() * 0.52, c.w() * 0.8, c.h() * 0.58}, Colour::hex("ff9800"));
    eyes(c, c.w() * 0.55, c.h() * 0.42, r * 0.6, r * 0.18, mood);
}

void CharacterArt::birdTail(Canvas& c) {
    // The narrow end is on the right, where the tail meets the body, and the left end spreads over
    // the full height.
    c.fillPolygon({c.w(), c.h() * 0.3, 0, 0, 0, c.h(), c.w(), c.h() * 0.7}, Colour::hex("90a4ae"));
}

void CharacterArt::spiderThread(Canvas& c) { c.line(c.w() / 2, 0, c.w() / 2, c.h(), 2, Colour::hex("eeeeee")); }

void CharacterArt::spiderLegs(Canvas& c) {
    for (int i = 0; i < 4; ++i) {
        // The four pairs start at 25, 42, 59 and 76% of the height. Each leg rises 15% to its knee
        // and drops to 12% below its start, so the last feet end at 88%.
        const double y = c.h() * (0.25 + i * 0.17);
        for (int side = -1; side <= 1; side += 2) {
            const double knee = c.w() / 2 + side * c.w() * 0.32;
            c.line(c.w() / 2, y, knee, y - c.h() * 0.15, 4, Palette::ink());
            c.line(knee, y - c.h() * 0.15, c.w() / 2 + side * c.w() * 0.48, y + c.h() * 0.12, 4, Palette::ink());
        }
    }
}

void CharacterArt::spiderBody(Canvas& c) {
    c.fillEllipse(c.w() / 2, c.h() / 2, c.w() * 0.46, c.h() * 0.46, Colour::hex("4a148c"));
    c.fillEllipse(c.w() / 2, c.h() * 0.45, c.w() * 0.16, c.h() * 0.2, Colour::hex("ce93d8"));
}

// The eyeScale value changes only the size of the eyes, not their spacing, so large values bring
// their edges together.
void CharacterArt::bugHead(Canvas& c, Colour skin, FaceMood mood, bool antennae, double eyeScale) {
    const double r = std::min(c.w(), c.h()) * 0.36;
    // The head moves down to make room for antennae. On 100 by 100 it then spans 26 to 98, and the
    // antenna tips are at 8.
    const double cy = antennae ? c.h() * 0.62 : c.h() / 2;
    if (antennae) {
        c.line(c.w() * 0.45, cy - r * 0.8, c.w() * 0.3, c.h() * 0.08, 3, Palette::ink());
        c.line(c.w() * 0.55, cy - r * 0.8, c.w() * 0.7, c.h() * 0.08, 3, Palette::ink());
        c.fillEllipse(c.w() * 0.3, c.h() * 0.08, 4, 4, Palette::ink());
        c.fillEllipse(c.w() * 0.7, c.h() * 0.08, 4, 4, Palette::ink());
    }
    c.fillEllipse(c.w() / 2, cy, r * 1.1, r, skin);
    eyes(c, c.w() / 2, cy - r * 0.15, r * 0.9, r * 0.22 * eyeScale, mood);
    mouth(c, c.w() / 2, cy + r * 0.5, r * 0.5, mood);
}

void CharacterArt::sunRays(Canvas& c) {
    const double cx = c.w() / 2, cy = c.h() / 2, r = std::min(c.w(), c.h()) * 0.48;
    for (int i = 0; i < 8; ++i) {
        // The tip of a ray points along a, and its two base corners lie 0.18 radians to either
        // side on a circle of 0.55 * r. Eight rays at steps of pi / 4 close the ring.
        const double a = i * M_PI / 4, b = a + 0.18, d = a - 0.18;
        c.fillPolygon({cx + std::cos(b) * r * 0.55, cy + std::sin(b) * r * 0.55, cx + std::cos(a) * r,
                       cy + std::sin(a) * r, cx + std::cos(d) * r * 0.55, cy + std::sin(d) * r * 0.55},
                      Colour::hex("ffb300"));
    }
}

void CharacterArt::sunGlow(Canvas& c) {
    // The partial alpha lets whatever lies behind the glow show through.
    c.fillEllipse(c.w() / 2, c.h() / 2, c.w() * 0.48, c.h() * 0.48, Colour::hex("fff59d").withAlpha(0.6));
}

void CharacterArt::sunFace(Canvas& c, FaceMood mood) {
    c.fillEllipse(c.w() / 2, c.h() / 2, c.w() * 0.48, c.h() * 0.48, Colour::hex("ffd54f"));
    eyes(c, c.w() / 2, c.h() * 0.42, c.w() * 0.36, c.w() * 0.07, mood);
    mouth(c, c.w() / 2, c.h() * 0.68, c.w() * 0.3, mood);
    // Both cheek radii come from the width, so the cheeks keep their shape when the region is not
    // square.
    c.fillEllipse(c.w() * 0.25, c.h() * 0.58, c.w() * 0.07, c.w() * 0.05, Colour::hex("ff8a65"));
    c.fillEllipse(c.w() * 0.75, c.h() * 0.58, c.w() * 0.07, c.w() * 0.05, Colour::hex("ff8a65"));
}

void CharacterArt::insectLegs(Canvas& c, Colour colour) {
    for (int i = 0; i < 3; ++i) {
        // Three pairs at 25, 50 and 75% of the width. The two legs of a pair share their upper end
        // and part by 8% to each side.
        const double x = c.w() * (0.25 + i * 0.25);
        c.line(x, c.h() * 0.2, x - c.w() * 0.08, c.h() * 0.95, 3, colour);
        c.line(x, c.h() * 0.2, x + c.w() * 0.08, c.h() * 0.95, 3, colour);
    }
}

void CharacterArt::antBody(Canvas& c) {
    c.fillEllipse(c.w() * 0.35, c.h() / 2, c.w() * 0.33, c.h() * 0.45, Colour::hex("5d4037"));
    // The front ellipse begins at 62% of the width and the rear one ends at 68%, so they overlap
    // and leave no gap.
    c.fillEllipse(c.w() * 0.8, c.h() * 0.45, c.w() * 0.18, c.h() * 0.3, Colour::hex("6d4c41"));
}

void CharacterArt::stripedBody(Canvas& c, Colour base, Colour stripe) {
    c.fillEllipse(c.w() / 2, c.h() / 2, c.w() * 0.48, c.h() * 0.46, base);
    cairo_save(c.cr());
    cairo_translate(c.cr(), c.w() / 2, c.h() / 2);
    cairo_scale(c.cr(), c.w() * 0.48, c.h() * 0.46);
    cairo_arc(c.cr(), 0, 0, 1, 0, 2 * M_PI);
    // The scale is undone before the clip is set, because cairo_restore would also undo a clip
    // made after the save. The ellipse path itself survives the restore.
    cairo_restore(c.cr());
    cairo_clip(c.cr());
    // Stripes start at 20, 42, 64 and 86% of the width, each 9% wide. The clip trims them to the
    // body's outline.
    for (double x = c.w() * 0.2; x < c.w(); x += c.w() * 0.22) c.fillRect(x, 0, c.w() * 0.09, c.h(), stripe);
    // The triangle below starts at the left border, outside the ellipse, so it would be cut while
    // the clip was active. Later drawing on this canvas would be cut as well.
    cairo_reset_clip(c.cr());
    c.fillPolygon({0, c.h() * 0.45, c.w() * 0.06, c.h() * 0.5, 0, c.h() * 0.55}, Palette::ink());
}

void CharacterArt::shell(Canvas& c) {
    // The ellipse reaches 115% of the height and is cut off by the canvas, which gives a dome with
    // a flat base. The pale strip drawn last forms its rim.
    c.fillEllipse(c.w() / 2, c.h() * 0.6, c.w() * 0.48, c.h() * 0.55, Colour::hex("2e7d32"));
    for (double x : {0.3, 0.5, 0.7})
        c.strokeEllipse(c.w() * x, c.h() * 0.5, c.w() * 0.09, c.h() * 0.14, 3, Colour::hex("a5d6a7"));
    c.fillRect(0, c.h() * 0.85, c.w(), c.h() * 0.15, Colour::hex("c5e1a5"));
}

void CharacterArt::clockCase(Canvas& c) {
    c.fillEllipse(c.w() / 2, c.h() * 0.45, c.w() * 0.48, c.h() * 0.43, Palette::red());
    // The feet start just inside the case, so no gap opens between them and its curved edge.
    c.line(c.w() * 0.25, c.h() * 0.8, c.w() * 0.12, c.h(), 6, Palette::ink());
    c.line(c.w() * 0.75, c.h() * 0.8, c.w() * 0.88, c.h(), 6, Palette::ink());
}

void CharacterArt::clockFace(Canvas& c, FaceMood mood) {
    c.fillEllipse(c.w() / 2, c.h() / 2, c.w() * 0.47, c.h() * 0.47, Palette::white());
    for (int i = 0; i < 12; ++i) {
        // One mark every 30 degrees, twelve in all.
        const double a = i * M_PI / 6;
        c.fillEllipse(c.w() / 2 + std::cos(a) * c.w() * 0.4, c.h() / 2 + std::sin(a) * c.h() * 0.4, 2, 2,
                      Palette::ink());
    }
    // The mood moves one hand: 45 degrees points to the lower right, 135 to the lower left and -72
    // to the upper right, since y grows downwards. The other hand stays upright.
    const double hand = mood == FaceMood::blink ? M_PI * 0.25 : mood == FaceMood::talk ? M_PI * 0.75 : -M_PI * 0.4;
    c.line(c.w() / 2, c.h() / 2, c.w() / 2 + std::cos(hand) * c.w() * 0.32, c.h() / 2 + std::sin(hand) * c.h() * 0.32,
           3, Palette::ink());
    c.line(c.w() / 2, c.h() / 2, c.w() / 2, c.h() * 0.25, 4, Palette::ink());
    eyes(c, c.w() / 2, c.h() * 0.62, c.w() * 0.3, c.w() * 0.05, mood);
}

void CharacterArt::clockBells(Canvas& c) {
    c.fillEllipse(c.w() * 0.22, c.h() * 0.6, c.w() * 0.2, c.h() * 0.4, Palette::gold());
    c.fillEllipse(c.w() * 0.78, c.h() * 0.6, c.w() * 0.2, c.h() * 0.4, Palette::gold());
    c.line(c.w() * 0.5, c.h() * 0.9, c.w() * 0.5, c.h() * 0.2, 4, Palette::ink());
}

void CharacterArt::segmentedBody(Canvas& c) {
    for (int i = 0; i < 5; ++i) {
        // Centres lie 19% apart and each segment is 24% wide, so neighbours overlap by 5%. The
        // sine shifts them up and down into a crawling shape.
        const double x = c.w() * (0.12 + i * 0.19);
        const double y = c.h() * (0.5 + 0.12 * std::sin(i * 1.3));
        c.fillEllipse(x, y, c.w() * 0.12, c.h() * 0.4, Colour::hex(i % 2 ? "8bc34a" : "7cb342"));
    }
}

void CharacterArt::longEars(Canvas& c, Colour fur) {
    for (double x : {0.3, 0.7}) {
        c.fillEllipse(c.w() * x, c.h() / 2, c.w() * 0.17, c.h() * 0.48, fur);
        // The pink inner ear comes second, or the fur ellipse would cover it.
        c.fillEllipse(c.w() * x, c.h() * 0.55, c.w() * 0.08, c.h() * 0.35, Colour::hex("f8bbd0"));
    }
}
