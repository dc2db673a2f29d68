#pragma once
#include "engine/core/Node.h"

namespace engine {

// Covers the window: its position is its bottom-left corner, but it scales and
// rotates about its anchor point (the centre unless set).
class Layer : public Node {
public:
    static Layer* create();
    [[nodiscard]] bool init() override;

protected:
    Layer();
};

}  // namespace engine
