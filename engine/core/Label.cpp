/*
 * Builds text labels and hands them to the canvas for drawing. The factory sends the box through
 * setDimensions, so the content size agrees with it from the start.
 */
#include "engine/core/Label.h"

#include "engine/core/Canvas.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->hAlign_ = hAlignment;
    label->vAlign_ = vAlignment;
    label->setDimensions(dimensions.width, dimensions.height);
    label->autorelease();
    return label;
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    // The anchor offset and the bounding box are worked out from the content size, so it has to
    // change with the box.
    setContentSize(dimensions_);
}

void Label::draw(Canvas& canvas, const AffineTransform& world, std::uint8_t opacity) {
    // With nothing to show, the canvas is not called.
    if (text_.empty() || opacity == 0) return;
    canvas.drawLabel(*this, world, opacity);
}

}  // namespace engine
