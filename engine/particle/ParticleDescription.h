#pragma once
#include <algorithm>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/core/Canvas.h"

namespace engine {

// The emitter settings a particle designer's property list holds (see
// docs/formats.md for the keys). Absent keys read as zero.
struct ParticleDescription {
    enum class Mode { Gravity, Radius };
    // A value and how far a particle's draw may stray from it either way.
    struct Spread {
        float value = 0;
        float variance = 0;
    };
    struct ColorSpread {
        Color4F value{0, 0, 0, 0};
        Color4F variance{0, 0, 0, 0};
    };
    // The designers' "finish size −1": keep the start size.
    static constexpr float kSameAsStart = -1;

    Mode mode = Mode::Gravity;
    int maxParticles = 0;
    float duration = -1;  // negative: endless
    Spread life;
    Spread angle;
    Vec2 positionVariance;
    Spread startSize, endSize;
    Spread startSpin, endSpin;
    ColorSpread startColor, endColor;

    // Gravity mode
    Spread speed;
    Vec2 gravity;
    Spread radialAccel, tangentialAccel;

    // Radius mode: from maxRadius at birth to minRadius at death
    Spread maxRadius, minRadius;
    Spread rotatePerSecond;

    int blendSource = 770;       // GL_SRC_ALPHA
    int blendDestination = 771;  // GL_ONE_MINUS_SRC_ALPHA
    std::string textureFileName;
    std::string textureImageData;

    static ParticleDescription fromMap(const ValueMap& map);
    // Additive when the destination factor is GL_ONE.
    BlendMode blendMode() const { return blendDestination == 1 ? BlendMode::Additive : BlendMode::Normal; }
    // Particles per second: a full pool's worth per lifetime. Lives under a
    // millisecond count as one, so the rate stays finite.
    float emissionRate() const { return life.value > 0 ? float(maxParticles) / std::max(life.value, 1e-3f) : 0; }
};

}  // namespace engine
