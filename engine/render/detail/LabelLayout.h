#pragma once
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Label;

// Where a label's rendered text sits and how it is tinted, the same for every drawing path.
struct LabelLayout {
    // The text's box in the label's node space: inside the dimensions box by the
    // alignments, or, without dimensions, around the anchor point.
    static Rect textBox(const Label& label, float width, float height);
    // The text colour tinted by the node colour, its alpha scaled by the opacity.
    static Color4B textColor(const Label& label, std::uint8_t opacity);
};

}  // namespace engine
