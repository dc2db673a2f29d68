/*
 * Describes a text node whose wording, font, colour and alignment are stored values that drawing
 * code can read through the getters. The setters store what they are given and measure nothing;
 * setDimensions also passes the box on as the node's content size.
 */
#pragma once
#include <string>

#include "engine/core/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Text in a TrueType font. With dimensions set, the text wraps inside that box
// and the box is the label's content size.
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // The content size stays as setDimensions left it, so a longer text does not widen the
    // bounding box.
    void setString(const std::string& text) { text_ = text; }
    const std::string& getString() const { return text_; }
    // Resize the label here and not through setContentSize, which would leave dimensions_ at its
    // old value.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
    void setVerticalAlignment(TextVAlignment a) { vAlign_ = a; }

    void draw(Canvas& canvas, const AffineTransform& world, std::uint8_t opacity) override;

private:
    // Private, so that outside code gets its labels from createWithTTF, already autoreleased.
    Label() = default;
    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    Color4B textColor_{255, 255, 255, 255};
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
};

}  // namespace engine
