#pragma once
// One sprite of the home screen's layout, filled by name: the name the screen finds it by, its
// picture, its parent, its place and z, and its set-up. The home screen lists its rows in
// creation order and makes them in one loop.
//
//     {.name = "door", .file = "img_door_1.png", .position = {699, 531}, .scale = Vec2(1.2f, 1.2f)},
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

struct HomeLayoutRow {
    enum class Parent { PictureLayer, HomeLayer };

    std::string name;
    std::string file;
    Parent parent = Parent::PictureLayer;
    engine::Vec2 position;
    int z = 1;
    engine::Vec2 anchor = engine::Vec2::ANCHOR_MIDDLE;
    std::optional<engine::Vec2> scale = std::nullopt;  // factors of the mean layout scale; none keeps the factory's
    float rotation = 0;
    bool visible = true;
};
