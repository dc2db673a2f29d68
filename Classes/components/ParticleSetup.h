#pragma once
// An invisible layer a screen puts on top of itself to fire a one-shot celebration: a small
// burst (or stars) at a point, or a big burst across the top of the window, after a delay.
// Each fired timer adds one more emitter; they stay until the scene goes.
#include "ScreenLayer.h"
#include "engine/base/Geometry.h"

class ParticleSetup : public ScreenLayer {
public:
    static constexpr int kSmallBurstZOrder = 10000;
    static constexpr int kBigBurstZOrder = 9990;

    static ParticleSetup* create() { return createScreen<ParticleSetup>(); }
    static engine::Scene* createScene() { return createSceneWith<ParticleSetup>(); }

    ParticleSetup() : ScreenLayer({"ParticleSetup", nullptr, nullptr}) {}

    // A delay of 0 fires on the next frame. Calling again before the timer fired keeps its
    // due time and fires with the newer values.
    void ResetParticle(bool bigBurst, const engine::Vec2& at, float delay);
    void ResetParticle1(bool bigBurst, const engine::Vec2& at, float delay);
    void StarParticle(const engine::Vec2& at, float delay);

    // With sound: "Reach Sparkle.mp3" for the small burst, "particle 2.mp3" for the big one.
    void ResetTimer();
    // The same bursts without a sound.
    void ResetTimer1();
    void StarTimer();

private:
    void burst();
    void addEmitter(const char* plistFile, const engine::Vec2& position, int z);

    bool bigBurst = false;
    engine::Vec2 burstPoint;
};
