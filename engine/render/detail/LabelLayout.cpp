/*
 * Computes a label's text rectangle and final colour from the label's own properties, keeping no
 * state.
 */
#include "engine/render/detail/LabelLayout.h"

#include "engine/core/Label.h"

namespace engine {

Rect LabelLayout::textBox(const Label& label, float width, float height) {
    const Size box = label.getContentSize();
    const Vec2 anchor = label.getAnchorPoint();
    float x = -anchor.x * width;
    float y = -anchor.y * height;
    // Each axis is decided alone: a width of 0 keeps the anchor's x even when a height is set.
    // With a box 200 wide and text 50 wide, CENTER gives 75 and RIGHT 150.
    if (box.width > 0) {
        switch (label.getHorizontalAlignment()) {
            case TextHAlignment::LEFT: x = 0; break;
            case TextHAlignment::CENTER: x = (box.width - width) / 2; break;
            case TextHAlignment::RIGHT: x = box.width - width; break;
        }
    }
    if (box.height > 0) {
        switch (label.getVerticalAlignment()) {
            case TextVAlignment::TOP: y = box.height - height; break;
            case TextVAlignment::CENTER: y = (box.height - height) / 2; break;
            case TextVAlignment::BOTTOM: y = 0; break;
        }
    }
    return Rect(x, y, width, height);
}

Color4B LabelLayout::textColor(const Label& label, std::uint8_t opacity) {
    const Color4B text = label.getTextColor();
    const Color3B tint = label.getColor();
    // The products are computed as int, so they do not overflow a byte; 200 * 128 / 255 gives 100.
    return {static_cast<std::uint8_t>(text.r * tint.r / 255), static_cast<std::uint8_t>(text.g * tint.g / 255),
            static_cast<std::uint8_t>(text.b * tint.b / 255), static_cast<std::uint8_t>(text.a * opacity / 255)};
}

}  // namespace engine
