#pragma once
#include <string>

namespace engine {

class Texture2D;

// One picture packed into an atlas page. Sizes are upright (as the picture is
// shown); a rotated region occupies height × width pixels in its page.
struct AtlasRegion {
    std::string name;
    int page = 0;
    Texture2D* texture = nullptr;  // kept alive by the atlas page
    float x = 0, y = 0;            // top-left corner in the page, y down
    float width = 0, height = 0;
    float originalWidth = 0, originalHeight = 0;  // before whitespace stripping
    float offsetX = 0, offsetY = 0;               // stripped picture inside the original, from bottom-left
    bool rotate = false;                          // stored turned 90° clockwise
    // The stored pixels' rectangle in page texture coordinates (0..1, v down).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

}  // namespace engine
