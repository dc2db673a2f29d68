#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Texture2D.h"

namespace engine {

// One picture of an atlas and the pixel size its region coordinates refer to.
struct AtlasPage {
    std::string name;
    RefPtr<Texture2D> texture;
    float width = 0, height = 0;
};

}  // namespace engine
