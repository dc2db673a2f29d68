#pragma once
#include <string>

namespace engine {

// A bone's setup pose as the file gives it (positions already at load scale).
// Rotation is in degrees, counter-clockwise, y up.
struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float length = 0;
};

}  // namespace engine
