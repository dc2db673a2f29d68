#pragma once
// One sprite of the home screen's layout: where its pointer lives, its picture, its parent,
// its place and z, and its set-up. The home screen lists its rows in creation order and makes
// them in one loop.
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Sprite;
}

struct HomeLayoutRow {
    enum class Parent { PictureLayer, HomeLayer };

    engine::Sprite** slot = nullptr;
    std::string file;
    Parent parent = Parent::PictureLayer;
    engine::Vec2 position;
    int z = 1;
    engine::Vec2 anchor = engine::Vec2::ANCHOR_MIDDLE;
    std::optional<engine::Vec2> scale = std::nullopt;  // factors of the mean layout scale; none keeps the factory's
    float rotation = 0;
    bool visible = true;
};
