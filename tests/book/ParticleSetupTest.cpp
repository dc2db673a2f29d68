// The celebrations: which description, where, at which z, with which sound, and when.
// The fixtures tell the three descriptions apart by their pool sizes.
#include <functional>

#include "ParticleSetup.h"
#include "ToolkitTest.h"
#include "engine/particle/ParticleSystem.h"

using namespace engine;

namespace {

constexpr int kSmallBurstPool = 11;  // ToolCompleteParticle.plist
constexpr int kBigBurstPool = 22;    // PhaseCompleteParticle.plist
constexpr int kStarPool = 33;        // Golden_Star.plist

class Celebrations : public ToolkitTest {
protected:
    // A layout scale of 2, so the emitters' scale and the top centre are not the defaults.
    void SetUp() override {
        ToolkitTest::SetUp();
        // The size is set before the object is created and gives numbers the tests can recognise:
        // half of 1536 is 768, the x of kTopCentre, and 2048 is its y.
        setDesignSize(1536, 2048);
        particles = ParticleSetup::create();
        layer->addChild(particles, 100);
    }

    // Looks at direct children only and keeps their order. An emitter placed deeper or on another
    // parent would not be found.
    std::vector<ParticleSystem*> emitters() const {
        std::vector<ParticleSystem*> found;
        for (Node* child : particles->getChildren())
            if (auto* emitter = dynamic_cast<ParticleSystem*>(child)) found.push_back(emitter);
        return found;
    }

    ParticleSetup* particles = nullptr;
};

// The trigger is kept as a function so that five different calls can share one test body; the
// other fields are what the resulting emitter and sound must show.
struct BurstCase {
    const char* what;
    std::function<void(ParticleSetup*)> trigger;
    const char* sound;  // null: silent
    int pool;
    Vec2 position;
    int z;
};

class Bursts : public Celebrations, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(Bursts, FireOnTheNextFrame) {
    const BurstCase c = GetParam();
    c.trigger(particles);
    // Even with a delay of 0 the call itself does nothing visible: the burst comes from a timer,
    // which needs the next step to fire.
    EXPECT_TRUE(emitters().empty());
    EXPECT_TRUE(playedFiles().empty());
    step();
    if (c.sound) {
        // Comparing the whole list rather than searching it also rules out a second sound.
        EXPECT_EQ(playedFiles(), std::vector<std::string>{c.sound});
        EXPECT_FALSE(callsNamed("playEffect").front().loop);
    } else {
        EXPECT_TRUE(playedFiles().empty());
    }
    ASSERT_EQ(emitters().size(), 1u);
    ParticleSystem* emitter = emitters().front();
    EXPECT_EQ(emitter->getTotalParticles(), c.pool);
    EXPECT_EQ(emitter->getPosition(), c.position);
    EXPECT_EQ(emitter->getLocalZOrder(), c.z);
    EXPECT_FLOAT_EQ(emitter->getScaleX(), 2);
    EXPECT_FLOAT_EQ(emitter->getScaleY(), 2);
    stepSeconds(2);
    EXPECT_EQ(emitters().size(), 1u);  // stays after it has finished
}

const Vec2 kPlayButton(358, 525);
const Vec2 kTopCentre(768, 2048);

// The big bursts are handed kPlayButton on purpose and must still appear at kTopCentre. They also
// sit at z 9990, below the 10000 of the small bursts and stars.
INSTANTIATE_TEST_SUITE_P(
    Triggers, Bursts,
    ::testing::Values(BurstCase{"small", [](ParticleSetup* p) { p->ResetParticle(false, kPlayButton, 0); },
                                "Reach Sparkle.mp3", kSmallBurstPool, kPlayButton, 10000},
                      BurstCase{"big_ignores_the_point",
                                [](ParticleSetup* p) { p->ResetParticle(true, kPlayButton, 0); }, "particle 2.mp3",
                                kBigBurstPool, kTopCentre, 9990},
                      BurstCase{"small_silent", [](ParticleSetup* p) { p->ResetParticle1(false, kPlayButton, 0); },
                                nullptr, kSmallBurstPool, kPlayButton, 10000},
                      BurstCase{"big_silent", [](ParticleSetup* p) { p->ResetParticle1(true, kPlayButton, 0); },
                                nullptr, kBigBurstPool, kTopCentre, 9990},
                      BurstCase{"stars", [](ParticleSetup* p) { p->StarParticle(Vec2(10, 20), 0); }, nullptr, kStarPool,
                                Vec2(10, 20), 10000}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Celebrations, DelayedBurstWaitsItsDelay) {
    particles->ResetParticle(false, kPlayButton, 0.5f);
    // At 60 frames a second 0.5 s is 30 frames: after 29 nothing may have happened, and the next
    // one fires.
    step(29);
    EXPECT_TRUE(emitters().empty());
    step();
    EXPECT_EQ(emitters().size(), 1u);
    EXPECT_EQ(playedFiles(), std::vector<std::string>{"Reach Sparkle.mp3"});
}

// The second call comes at frame 12, and the burst is due at 12 + 17 + 1 = 30, counted from the
// first call. Had the delay started again, it would come at frame 42. Type and sound are those of
// the second call.
TEST_F(Celebrations, TriggerAgainKeepsTheDueTimeAndTakesTheNewValues) {
    particles->ResetParticle(false, kPlayButton, 0.5f);
    step(12);
    particles->ResetParticle(true, Vec2(1, 2), 0.5f);
    step(17);
    EXPECT_TRUE(emitters().empty());
    step();
    ASSERT_EQ(emitters().size(), 1u);
    EXPECT_EQ(emitters().front()->getTotalParticles(), kBigBurstPool);
    EXPECT_EQ(playedFiles(), std::vector<std::string>{"particle 2.mp3"});
    // Another second runs well past frame 42, so a second timer left by the repeated call would
    // show up here as a second emitter.
    stepSeconds(1);
    EXPECT_EQ(emitters().size(), 1u);  // one timer, one burst
}

// The first step fires two different timers together and the second step one more, which makes 2 +
// 1 = 3. If the small burst and the stars shared a timer, one of them would be lost.
TEST_F(Celebrations, EachFiredTimerAddsAnEmitter) {
    particles->ResetParticle(false, kPlayButton, 0);
    particles->StarParticle(kPlayButton, 0);
    step();
    particles->ResetParticle1(true, kPlayButton, 0);
    step();
    EXPECT_EQ(emitters().size(), 3u);
}

}  // namespace
