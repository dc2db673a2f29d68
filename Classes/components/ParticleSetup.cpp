/*
 * Fires particle effects from named one-shot timers. The public calls store the burst's size and
 * place in shared fields and schedule a timer, which reads those fields only when it fires.
 * Pending timers of different kinds therefore all use the values stored last.
 */
#include "ParticleSetup.h"

#include "Toolkit.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Platform.h"
#include "engine/particle/Particles.h"

namespace {
constexpr const char* kSmallBurstFile = "ToolCompleteParticle.plist";
constexpr const char* kBigBurstFile = "PhaseCompleteParticle.plist";
constexpr const char* kStarFile = "Golden_Star.plist";
constexpr const char* kSmallBurstSound = "Reach Sparkle.mp3";
constexpr const char* kBigBurstSound = "particle 2.mp3";

engine::Vec2 topCentre() {
    const engine::Size window = windowSize();
    return engine::Vec2(window.width / 2, window.height);
}
}  // namespace

void ParticleSetup::ResetParticle(bool big, const engine::Vec2& at, float delay) {
    bigBurst = big;
    burstPoint = at;
    scheduleOnce([this](float) { ResetTimer(); }, delay, "ResetTimer");
}

// Its timer has a name of its own, so it can be pending beside the one of ResetParticle, though
// both read the same bigBurst and burstPoint.
void ParticleSetup::ResetParticle1(bool big, const engine::Vec2& at, float delay) {
    bigBurst = big;
    burstPoint = at;
    scheduleOnce([this](float) { ResetTimer1(); }, delay, "ResetTimer1");
}

void ParticleSetup::StarParticle(const engine::Vec2& at, float delay) {
    burstPoint = at;
    scheduleOnce([this](float) { StarTimer(); }, delay, "StarTimer");
}

void ParticleSetup::ResetTimer() {
    playEffect(bigBurst ? kBigBurstSound : kSmallBurstSound);
    burst();
}

void ParticleSetup::ResetTimer1() { burst(); }

void ParticleSetup::StarTimer() { addEmitter(kStarFile, burstPoint, kSmallBurstZOrder); }

// A big burst ignores burstPoint: in a 768 by 1024 window it sits at (384, 1024).
void ParticleSetup::burst() {
    if (bigBurst) {
        addEmitter(kBigBurstFile, topCentre(), kBigBurstZOrder);
    } else {
        addEmitter(kSmallBurstFile, burstPoint, kSmallBurstZOrder);
    }
}

void ParticleSetup::addEmitter(const char* plistFile, const engine::Vec2& position, int z) {
    engine::ParticleSystem* emitter = engine::ParticleSystem::create(plistFile);
    // Only the emitter's size follows the layout factors; the position is used as given.
    emitter->setScale(layoutScaleX(), layoutScaleY());
    emitter->setPosition(position);
    addChild(emitter, z);
}
