#pragma once
// One character controller of the home screen: its skeleton, where it stands, what it plays
// while idle and when tapped, and the prefix of its voice lines.
#include <string>
#include <vector>

#include "HomeLayoutRow.h"
#include "engine/base/Geometry.h"

class AnimationMaster;

struct HomeCharacterRow {
    AnimationMaster** slot;
    HomeLayoutRow::Parent parent;
    int z;
    std::string skeletonFile;
    std::string atlasFile;
    engine::Vec2 position;
    engine::Vec2 scale;
    std::string firstAnimation;
    std::vector<std::string> idleAnimations;
    std::vector<std::string> tapAnimations;  // empty: the character is not tapped
    std::string soundPrefix;
};
