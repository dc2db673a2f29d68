#pragma once
#include "engine/core/Node.h"

namespace engine {

// The root of a screen's tree; covers the window like a layer.
class Scene : public Node {
public:
    static Scene* create();
    [[nodiscard]] bool init() override;

protected:
    Scene();
};

}  // namespace engine
