#pragma once
// One item of the language popup: its picture, the tag its callback reads, where its menu
// sits (design units), its scale factors, and where the popup keeps the item and its menu.
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Menu;
class MenuItemImage;
}  // namespace engine

struct LanguagePopupRow {
    std::string file;
    int tag = 0;
    engine::Vec2 position;
    engine::Vec2 factors{1, 1};
    engine::MenuItemImage** item = nullptr;
    engine::Menu** menu = nullptr;
};
