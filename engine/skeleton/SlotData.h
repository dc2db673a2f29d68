#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/core/Canvas.h"

namespace engine {

class RegionAttachment;

// A slot's setup: its bone, colour and the attachment shown before any animation.
struct SlotData {
    std::string name;
    int bone = 0;
    Color4F color;
    BlendMode blend = BlendMode::Normal;
    std::string attachmentName;                    // empty: nothing shown
    const RegionAttachment* attachment = nullptr;  // resolved in the default skin
};

}  // namespace engine
