#pragma once
// One character controller of the home screen, filled by name: the name the screen finds it
// by, its skeleton, where it stands, what it plays while idle and when tapped, and the prefix
// of its voice lines.
#include <string>
#include <vector>

#include "HomeLayoutRow.h"
#include "engine/base/Geometry.h"

struct HomeCharacterRow {
    std::string name;
    HomeLayoutRow::Parent parent = HomeLayoutRow::Parent::PictureLayer;
    int z = 1;
    std::string skeletonFile;
    std::string atlasFile;
    engine::Vec2 position;
    engine::Vec2 scale{1, 1};
    std::string firstAnimation;
    std::vector<std::string> idleAnimations;
    std::vector<std::string> tapAnimations = {};  // empty: the character is not tapped
    std::string soundPrefix;
};
