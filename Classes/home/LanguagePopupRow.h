#pragma once
// One item of the language popup, filled by name: the name the popup finds it by (its menu is
// "<name> menu"), its picture, the tag its callback reads, where its menu sits (design units)
// and its scale factors.
#include <string>

#include "engine/base/Geometry.h"

struct LanguagePopupRow {
    std::string name;
    std::string file;
    int tag = 0;
    engine::Vec2 position;
    engine::Vec2 factors{1, 1};
};
