#pragma once
// The character designs the manifest names (squirrel, snake, bird, ...), built for a box size.

#include <optional>
#include <string>

#include "CharacterRig.h"

class CharacterDesigns {
public:
    static std::optional<CharacterRig> make(const std::string& design, double width, double height, double dx,
                                            double dy);
};
