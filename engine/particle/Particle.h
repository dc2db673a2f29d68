#pragma once
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// One live particle, in the emitter's own space. Rates are per second; the
// end values are reached exactly when the particle's life runs out.
struct Particle {
    Vec2 position;
    Color4F color;
    Color4F deltaColor;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;  // degrees, clockwise positive like a node's
    float deltaRotation = 0;
    float timeToLive = 0;

    // Gravity mode
    Vec2 velocity;
    float radialAccel = 0;
    float tangentialAccel = 0;

    // Radius mode: circles the emitter's origin
    float angle = 0;  // degrees, counter-clockwise from +x
    float degreesPerSecond = 0;
    float radius = 0;
    float deltaRadius = 0;
};

}  // namespace engine
