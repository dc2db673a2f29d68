#pragma once
// What pages 4 and 6 share: the windmill garden's clouds, its flowers outside
// the chain, the spinning wheel, the leafy tree crown and the bee's random loop.
#include <vector>

#include "TapChain.h"
#include "TapRule.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class WindmillGarden {
public:
    static void startClouds(engine::Sprite* cloud1, engine::Sprite* cloud2);
    // Four points anywhere on the page, x drawn before y, for the bee's loop of a visit.
    static std::vector<engine::Vec2> randomBeeLoop();
    static const std::vector<float>& beeLegSeconds();
    // Tried on every touch: a touch over both flowers opens both.
    static TapChain flowerTaps(engine::Sprite* flower1, engine::Sprite* flower2);
    // The wheel's sound outlasts its spin and keeps it busy for 2.08 s.
    static TapRule wheelTap(engine::Sprite* wheel);
    // Each accepted tap adds one more emitter to the page, where it stays.
    static TapRule treeCrownTap(engine::Node* page, engine::Sprite* tree, const engine::Rect& crown);
};
