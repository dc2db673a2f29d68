/*
 * Turns a parsed property-list map into typed emitter settings. The scalar helpers look up a key,
 * supply a fallback when it is absent and limit the number's range before narrowing it. The wider
 * helpers build value/variance pairs and colours from those scalars. Keys are matched exactly, and
 * one that is not looked up here is ignored without a message.
 */
#include "engine/particle/ParticleDescription.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

double real(const ValueMap& map, const std::string& key, double fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second.asDouble();
}

// Clamped before narrowing: a double beyond float's range would make the cast undefined.
float number(const ValueMap& map, const std::string& key, float fallback = 0) {
    const double value = real(map, key, fallback);
    constexpr double kLimit = std::numeric_limits<float>::max();
    // NaN passes through unchanged, so callers can still receive it; an infinity becomes the
    // largest finite float of the same sign.
    return static_cast<float>(std::isnan(value) ? value : std::clamp(value, -kLimit, kLimit));
}

int integer(const ValueMap& map, const std::string& key, int fallback) {
    const double value = real(map, key, fallback);
    // Casting NaN to int is undefined, so it takes the fallback. The limits below fit a 32-bit
    // int: 5e12 reads as 1000000000, and 99.9 is cut to 99.
    if (std::isnan(value)) return fallback;
    return static_cast<int>(std::clamp(value, -1e9, 1e9));
}

std::string text(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

ParticleDescription::Spread spread(const ValueMap& map, const std::string& key, const std::string& varianceKey) {
    return {number(map, key), number(map, varianceKey)};
}

Color4F color(const ValueMap& map, const std::string& prefix) {
    return {number(map, prefix + "Red"), number(map, prefix + "Green"), number(map, prefix + "Blue"),
            number(map, prefix + "Alpha")};
}

ParticleDescription::ColorSpread colorSpread(const ValueMap& map, const std::string& name) {
    // The key is assembled in two steps: "start" leads to `startColorRed` for the value and
    // `startColorVarianceRed` for its variance.
    return {color(map, name + "Color"), color(map, name + "ColorVariance")};
}

}  // namespace

ParticleDescription ParticleDescription::fromMap(const ValueMap& map) {
    ParticleDescription d;
    // Anything other than exactly 1 selects gravity mode, including an absent key, which reads as
    // 0.
    d.mode = number(map, "emitterType") == 1 ? Mode::Radius : Mode::Gravity;
    d.maxParticles = integer(map, "maxParticles", 0);
    // The fallback differs from the other settings because 0 is a real duration: it would end
    // emission on the first update.
    d.duration = number(map, "duration", -1);
    d.life = spread(map, "particleLifespan", "particleLifespanVariance");
    d.angle = spread(map, "angle", "angleVariance");
    d.positionVariance = {number(map, "sourcePositionVariancex"), number(map, "sourcePositionVariancey")};
    d.startSize = spread(map, "startParticleSize", "startParticleSizeVariance");
    d.endSize = spread(map, "finishParticleSize", "finishParticleSizeVariance");
    d.startSpin = spread(map, "rotationStart", "rotationStartVariance");
    d.endSpin = spread(map, "rotationEnd", "rotationEndVariance");
    d.startColor = colorSpread(map, "start");
    d.endColor = colorSpread(map, "finish");

    d.speed = spread(map, "speed", "speedVariance");
    d.gravity = {number(map, "gravityx"), number(map, "gravityy")};
    d.radialAccel = spread(map, "radialAcceleration", "radialAccelVariance");
    d.tangentialAccel = spread(map, "tangentialAcceleration", "tangentialAccelVariance");

    d.maxRadius = spread(map, "maxRadius", "maxRadiusVariance");
    d.minRadius = spread(map, "minRadius", "minRadiusVariance");
    d.rotatePerSecond = spread(map, "rotatePerSecond", "rotatePerSecondVariance");

    d.blendSource = integer(map, "blendFuncSource", 770);
    d.blendDestination = integer(map, "blendFuncDestination", 771);
    d.textureFileName = text(map, "textureFileName");
    d.textureImageData = text(map, "textureImageData");
    return d;
}

}  // namespace engine
