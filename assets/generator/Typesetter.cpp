/*
 * Sets centred text into a box with Pango and cairo, shrinking it until its visible ink fits. Both
 * public methods build their layouts through makeLayout, so the glyph check uses the same font
 * family and language handling as the drawing. The outline counts towards the measured ink, which
 * is why its width is worked out again for each size tried.
 */
#include "Typesetter.h"

#include <algorithm>
#include <memory>
#include <pango/pangocairo.h>

namespace {

// Noto Sans for Latin, Greek and Cyrillic; fontconfig adds the script's own Noto face (Arabic,
// Devanagari, CJK) for the characters it lacks.
constexpr const char* kFamily = "Noto Sans";
// The shrinking stops here, so text that is still too big at this size is drawn sticking out of
// its box.
constexpr double kSmallest = 4;

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

Layout makeLayout(cairo_t* cr, const std::string& text, const TextStyle& style, double size, double width) {
    Layout layout(pango_cairo_create_layout(cr));
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kFamily);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units, not points, so the screen resolution does not change
    // it.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);

    PangoAttrList* attributes = pango_attr_list_new();
    // The list takes ownership of the attribute, so just the list is released below, once the
    // layout holds its own reference.
    pango_attr_list_insert(attributes, pango_attr_language_new(pango_language_from_string(style.language.c_str())));
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);

    pango_layout_set_width(layout.get(), int(width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return layout;
}

// The ink box, with the outline's reach on every side.
PangoRectangle inkOf(PangoLayout* layout, double outlineWidth) {
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // Half the stroke lies outside the glyph: size 24 gives a stroke of 4 and a reach of 2.
    const int reach = int(outlineWidth / 2 + 0.5);
    return {ink.x - reach, ink.y - reach, ink.width + 2 * reach, ink.height + 2 * reach};
}

double outlineWidthAt(const TextStyle& style, double size) { return style.outline ? std::max(1.5, size / 6) : 0; }

}  // namespace

void Typesetter::draw(Canvas& canvas, const std::string& text, double cx, double cy, double width, double height,
                      const TextStyle& style) {
    cairo_t* cr = canvas.cr();
    double size = style.size;
    Layout layout = makeLayout(cr, text, style, size, width);
    PangoRectangle ink = inkOf(layout.get(), outlineWidthAt(style, size));
    // A word longer than the line stays whole and sticks out: shrink until everything fits.
    while ((ink.width > width || ink.height > height) && size > kSmallest) {
        // Each round takes off 6 percent: 20, 18.8, 17.67 and so on, with the last step landing
        // exactly on the limit.
        size = std::max(kSmallest, size * 0.94);
        layout = makeLayout(cr, text, style, size, width);
        ink = inkOf(layout.get(), outlineWidthAt(style, size));
    }
    cairo_save(cr);
    // Centres the ink, not the line box. With ink.x 3, ink.width 40 and cx 100 the origin is 77,
    // so the ink runs from 80 to 120.
    cairo_move_to(cr, cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0);
    if (style.outline) {
        pango_cairo_layout_path(cr, layout.get());
        cairo_set_source_rgba(cr, style.outline->r, style.outline->g, style.outline->b, style.outline->a);
        cairo_set_line_width(cr, outlineWidthAt(style, size));
        // The path is kept for the fill, which then covers the inner half of the stroke; filling
        // first would let the outline eat into the letters.
        cairo_stroke_preserve(cr);
        cairo_set_source_rgba(cr, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
        cairo_fill(cr);
    } else {
        cairo_set_source_rgba(cr, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
        pango_cairo_show_layout(cr, layout.get());
    }
    cairo_restore(cr);
}

int Typesetter::missingGlyphs(const std::string& text, const std::string& language) {
    Canvas canvas(1, 1);
    TextStyle style;
    style.language = language;
    // The tiny canvas just supplies a cairo context, since nothing is drawn.
    const Layout layout = makeLayout(canvas.cr(), text, style, style.size, 10000);
    return pango_layout_get_unknown_glyphs_count(layout.get());
}
