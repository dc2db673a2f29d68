/*
 * Supplies the complete list of emitter settings for a named particle look. Each look in the table
 * states only the values that differ from the defaults, and find() spreads them over the fixed key
 * list, filling the gaps, so that the result always has the same keys in the same order.
 * isInteger() then tells the writer which of those values must be stored as whole numbers. Both
 * tables are built on first use and never change afterwards.
 */
#include "ParticleLooks.h"

#include <map>

namespace {

// These are OpenGL blend factors: source alpha, one minus source alpha, and one. With the normal
// pair a particle at alpha 0.3 covers the backdrop by 30 percent; with the additive one its colour
// is added to the backdrop, so overlapping particles grow brighter.
constexpr double normalSource = 770, normalDestination = 771, additiveDestination = 1;

// This list decides both the order and the content of the output. A key used in a look but missing
// or misspelt here is silently dropped, because find() asks only for the names in this list. A key
// added here appears in every look, with 0 where the look doesn't set it.
const std::vector<std::string>& keyOrder() {
  static const std::vector<std::string> keys = {
      "emitterType", "maxParticles", "duration", "particleLifespan", "particleLifespanVariance", "angle",
      "angleVariance", "speed", "speedVariance", "gravityx", "gravityy", "radialAcceleration",
      "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance", "maxRadius", "maxRadiusVariance",
      "minRadius", "minRadiusVariance", "rotatePerSecond", "rotatePerSecondVariance", "startParticleSize",
      "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance", "rotationStart",
      "rotationStartVariance", "rotationEnd", "rotationEndVariance", "startColorRed", "startColorGreen",
      "startColorBlue", "startColorAlpha", "startColorVarianceRed", "startColorVarianceGreen",
      "startColorVarianceBlue", "startColorVarianceAlpha", "finishColorRed", "finishColorGreen", "finishColorBlue",
      "finishColorAlpha", "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue",
      "finishColorVarianceAlpha", "sourcePositionx", "sourcePositiony", "sourcePositionVariancex",
      "sourcePositionVariancey", "blendFuncSource", "blendFuncDestination"};
  return keys;
}

using Overrides = std::map<std::string, double>;

// Leaving a key out means 0, which matters for some of them. Every look sets startColorAlpha,
// since particles would otherwise start invisible, and blendFuncDestination, since 0 is OpenGL's
// factor that discards the backdrop. Leaving out emitterType selects gravity mode; "stars" sets it
// to 1 and so gives radii and a turning rate in place of speed and gravity. A new look needs the
// same choices made.
const std::map<std::string, Overrides>& looks() {
  // A variance spreads a value to both sides of its base: a particleLifespan of 3 with a variance
  // of 1 covers 2 to 4 seconds, and a green of 0.6 with 0.4 covers 0.2 to 1. Don't list a key
  // twice in one look, as the map keeps only one of the entries.
  static const std::map<std::string, Overrides> table = {
      // Falling leaves for three seconds: drift down, turn and fade.
      {"leaves",
       {{"maxParticles", 40}, {"duration", 3}, {"particleLifespan", 3}, {"particleLifespanVariance", 1},
        {"angle", 270}, {"angleVariance", 40}, {"speed", 70}, {"speedVariance", 30}, {"gravityx", 15},
        {"gravityy", -60}, {"tangentialAccelVariance", 20}, {"startParticleSize", 30},
        {"startParticleSizeVariance", 10}, {"finishParticleSize", 24}, {"finishParticleSizeVariance", 8},
        {"rotationStartVariance", 180}, {"rotationEnd", 540}, {"rotationEndVariance", 180},
        {"startColorRed", 0.45}, {"startColorGreen", 0.75}, {"startColorBlue", 0.25}, {"startColorAlpha", 1},
        {"startColorVarianceRed", 0.15}, {"startColorVarianceGreen", 0.15}, {"startColorVarianceBlue", 0.1},
        {"finishColorRed", 0.85}, {"finishColorGreen", 0.55}, {"finishColorBlue", 0.15}, {"finishColorAlpha", 0.3},
        {"sourcePositionVariancex", 150}, {"sourcePositionVariancey", 40}, {"blendFuncDestination", normalDestination}}},
      // Sparkles drifting down from the top of the sky, for ever.
      {"sparkles",
       {{"maxParticles", 60}, {"duration", -1}, {"particleLifespan", 2.5}, {"particleLifespanVariance", 1},
        {"angle", 270}, {"angleVariance", 20}, {"speed", 40}, {"speedVariance", 20}, {"gravityy", -10},
        {"startParticleSize", 18}, {"startParticleSizeVariance", 8}, {"finishParticleSize", 4},
        {"finishParticleSizeVariance", 2}, {"rotationStartVariance", 180}, {"rotationEnd", 180},
        {"rotationEndVariance", 180}, {"startColorRed", 1}, {"startColorGreen", 1}, {"startColorBlue", 0.85},
        {"startColorAlpha", 0.9}, {"startColorVarianceBlue", 0.15}, {"startColorVarianceAlpha", 0.1},
        {"finishColorRed", 1}, {"finishColorGreen", 1}, {"finishColorBlue", 1}, {"finishColorAlpha", 0},
        {"sourcePositionVariancex", 384}, {"sourcePositionVariancey", 60}, {"blendFuncDestination", additiveDestination}}},
      // A quick golden burst above a button.
      {"burst",
       {{"maxParticles", 80}, {"duration", 0.3}, {"particleLifespan", 1.2}, {"particleLifespanVariance", 0.4},
        {"angle", 90}, {"angleVariance", 180}, {"speed", 260}, {"speedVariance", 90}, {"gravityy", -350},
        {"radialAcceleration", -30}, {"startParticleSize", 26}, {"startParticleSizeVariance", 10},
        {"finishParticleSize", 6}, {"startColorRed", 1}, {"startColorGreen", 0.8}, {"startColorBlue", 0.3},
        {"startColorAlpha", 1}, {"startColorVarianceGreen", 0.2}, {"startColorVarianceBlue", 0.3},
        {"finishColorRed", 1}, {"finishColorGreen", 0.4}, {"finishColorBlue", 0.2}, {"finishColorAlpha", 0},
        {"sourcePositionVariancex", 10}, {"sourcePositionVariancey", 10}, {"blendFuncDestination", additiveDestination}}},
      // Confetti raining from the top edge at the end of the story.
      {"confetti",
       {{"maxParticles", 250}, {"duration", 1.5}, {"particleLifespan", 2.5}, {"particleLifespanVariance", 0.8},
        {"angle", 270}, {"angleVariance", 70}, {"speed", 300}, {"speedVariance", 120}, {"gravityy", -250},
        {"tangentialAccelVariance", 60}, {"startParticleSize", 22}, {"startParticleSizeVariance", 10},
        {"finishParticleSize", 14}, {"rotationStartVariance", 180}, {"rotationEnd", 720},
        {"rotationEndVariance", 360}, {"startColorRed", 0.8}, {"startColorGreen", 0.6}, {"startColorBlue", 0.6},
        {"startColorAlpha", 1}, {"startColorVarianceRed", 0.2}, {"startColorVarianceGreen", 0.4},
        {"startColorVarianceBlue", 0.4}, {"finishColorRed", 1}, {"finishColorGreen", 1}, {"finishColorBlue", 1},
        {"finishColorAlpha", 0.2}, {"sourcePositionVariancex", 384}, {"sourcePositionVariancey", 10},
        {"blendFuncDestination", additiveDestination}}},
      // Golden stars whirling out from a point (radius mode).
      {"stars",
       {{"emitterType", 1}, {"maxParticles", 40}, {"duration", 1}, {"particleLifespan", 1.5},
        {"particleLifespanVariance", 0.3}, {"angle", 90}, {"angleVariance", 180}, {"maxRadius", 160},
        {"maxRadiusVariance", 40}, {"rotatePerSecond", 120}, {"rotatePerSecondVariance", 60},
        {"startParticleSize", 34}, {"startParticleSizeVariance", 10}, {"finishParticleSize", 12},
        {"rotationEnd", 360}, {"startColorRed", 1}, {"startColorGreen", 0.84}, {"startColorBlue", 0.2},
        {"startColorAlpha", 1}, {"startColorVarianceGreen", 0.1}, {"startColorVarianceBlue", 0.1},
        {"finishColorRed", 1}, {"finishColorGreen", 0.95}, {"finishColorBlue", 0.6}, {"finishColorAlpha", 0},
        {"blendFuncDestination", additiveDestination}}},
      // Music notes rising from the gramophone, for ever.
      {"notes",
       {{"maxParticles", 12}, {"duration", -1}, {"particleLifespan", 3}, {"particleLifespanVariance", 0.5},
        {"angle", 90}, {"angleVariance", 25}, {"speed", 45}, {"speedVariance", 15}, {"gravityx", 12},
        {"gravityy", 5}, {"startParticleSize", 36}, {"startParticleSizeVariance", 8}, {"finishParticleSize", 28},
        {"rotationStart", -15}, {"rotationStartVariance", 15}, {"rotationEnd", 15}, {"rotationEndVariance", 15},
        {"startColorRed", 0.3}, {"startColorGreen", 0.2}, {"startColorBlue", 0.9}, {"startColorAlpha", 1},
        {"startColorVarianceRed", 0.3}, {"startColorVarianceGreen", 0.3}, {"startColorVarianceBlue", 0.1},
        {"finishColorRed", 0.9}, {"finishColorGreen", 0.3}, {"finishColorBlue", 0.7}, {"finishColorAlpha", 0},
        {"sourcePositionVariancex", 30}, {"sourcePositionVariancey", 10}, {"blendFuncDestination", normalDestination}}},
  };
  return table;
}

}  // namespace

// Gives nullopt for an unknown look, so callers can tell it apart from a look full of defaults.
std::optional<ParticleSettings> ParticleLooks::find(const std::string& look) {
  const auto found = looks().find(look);
  if (found == looks().end()) return std::nullopt;
  ParticleSettings settings;
  // Walks the key list and not the look's own map, which is sorted alphabetically and has gaps.
  // For "burst" the result begins with emitterType 0 by default, then maxParticles 80 and duration
  // 0.3 from the look.
  for (const auto& key : keyOrder()) {
    const auto value = found->second.find(key);
    // The source factor is the one default that isn't 0. No look overrides it, so they all come
    // out with 770.
    const double fallback = key == "blendFuncSource" ? normalSource : 0;
    settings.emplace_back(key, value == found->second.end() ? fallback : value->second);
  }
  return settings;
}

// These keys are counts or codes. Others stay real even when their value is whole, such as an
// angle of 270. A new key of this sort must be added here, or it will be written as a real.
bool ParticleLooks::isInteger(const std::string& key) {
  return key == "emitterType" || key == "maxParticles" || key == "blendFuncSource" || key == "blendFuncDestination";
}
