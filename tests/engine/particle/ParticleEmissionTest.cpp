// When particles are born and die: rate × time up to the pool, duration,
// stop, reset, removal when finished, and emitters that could not be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "ParticleTest.h"
#include "RecordingCanvas.h"
#include "engine/base/Random.h"

using namespace engine;

namespace {

// The expected count is maxParticles / life * seconds, limited by the pool and by particles that
// have already died.
struct RateCase {
    const char* what;
    int maxParticles;
    double life;
    double seconds;
    int expected;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.what; }

class EmissionRate : public ParticleTest, public ::testing::WithParamInterface<RateCase> {};

// With 20 particles and a life of 2 seconds the rate is 10 per second, so one second gives 10. In
// the steady case 60 are born in three seconds, but those older than one second are gone, leaving
// 20.
TEST_P(EmissionRate, IsMaxParticlesOverLifeCappedByThePool) {
    const RateCase& c = GetParam();
    ParticleSystem* system = start(description({{"maxParticles", c.maxParticles}, {"particleLifespan", c.life}}));
    stepSeconds(c.seconds);
    EXPECT_EQ(system->getParticleCount(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmissionRate,
                         ::testing::Values(RateCase{"half a second at 20 per second", 20, 1.0, 0.5, 10},
                                           RateCase{"one second at 10 per second", 20, 2.0, 1.0, 10},
                                           RateCase{"quarter second at 240 per second", 60, 0.25, 0.25, 60},
                                           RateCase{"a frame at 600 per second", 300, 0.5, 1.0 / 60, 10},
                                           RateCase{"steady state fills the pool exactly", 20, 1.0, 3.0, 20}));

TEST_F(ParticleTest, NeverHoldsMoreThanThePoolWhenLivesVary) {
    // Some particles outlive the average life, so without the cap the count would overshoot.
    ParticleSystem* system = start(description({{"particleLifespanVariance", 0.9}}));
    // The peak is tracked on each of 300 frames because an overshoot could be gone again by the
    // end. Comparing for equality also proves that the pool does fill up.
    int most = 0;
    for (int frame = 0; frame < 300; ++frame) {
        step();
        most = std::max(most, system->getParticleCount());
    }
    EXPECT_EQ(most, 20);
}

// Emitting and active are separate states: emission ends with the duration, activity with the last
// particle. Births fall within the first 0.5 seconds and lives last 1 second, so all 10 are still
// there at 1.0 and all are gone by 1.5.
TEST_F(ParticleTest, TimedEmitterStopsAfterItsDurationAndEndsWithItsLastParticle) {
    ParticleSystem* system = start(description({{"duration", 0.5}}));
    EXPECT_FLOAT_EQ(system->getDuration(), 0.5f);
    stepSeconds(0.5);
    EXPECT_EQ(system->getParticleCount(), 10);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isActive());
    stepSeconds(0.5);  // nothing new; nothing has lived a whole second yet
    EXPECT_EQ(system->getParticleCount(), 10);
    stepSeconds(0.5);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_FALSE(system->isActive());
}

// A duration of -1 means no end. Thirty seconds at 20 per second is 600 births, so the count of 20
// also shows that places in the pool are used again.
TEST_F(ParticleTest, EndlessEmitterKeepsGoing) {
    ParticleSystem* system = start(description({{"duration", -1.0}}));
    stepSeconds(30);
    EXPECT_TRUE(system->isEmitting());
    EXPECT_EQ(system->getParticleCount(), 20);
}

// Stopping ends births but kills nothing. The 60 frames cover one full lifespan, enough for the
// youngest particle to die, and the count may never rise on the way.
TEST_F(ParticleTest, StoppedEmitterLetsLiveParticlesFinish) {
    ParticleSystem* system = start(description());
    stepSeconds(2);
    system->stopSystem();
    EXPECT_EQ(system->getParticleCount(), 20);
    EXPECT_TRUE(system->isActive());
    int previous = system->getParticleCount();
    for (int frame = 0; frame < 60; ++frame) {
        step();
        EXPECT_LE(system->getParticleCount(), previous);
        previous = system->getParticleCount();
    }
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_FALSE(system->isActive());
}

// After the first reset the count tells two mistakes apart: particles kept from before would give
// 15, and a duration clock that ran on would give 5. The second reset starts from an emitter that
// has already finished and must bring it back to life.
TEST_F(ParticleTest, ResetRestartsEmissionAndDropsLiveParticles) {
    ParticleSystem* system = start(description({{"duration", 0.5}}));
    stepSeconds(0.25);
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_TRUE(system->isEmitting());
    // The duration counts again from the reset: a full half second of emission.
    stepSeconds(0.5);
    EXPECT_EQ(system->getParticleCount(), 10);
    EXPECT_FALSE(system->isEmitting());
    stepSeconds(2);
    ASSERT_FALSE(system->isActive());
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    stepSeconds(0.25);
    EXPECT_EQ(system->getParticleCount(), 5);
}

TEST_F(ParticleTest, AutoRemoveLeavesTheParentWhenTheLastParticleDies) {
    // The test's own reference keeps the emitter alive after it leaves the scene, so that its
    // parent and running state can still be asked.
    RefPtr<ParticleSystem> removed = start(description({{"duration", 0.25}}));
    removed->setAutoRemoveOnFinish(true);
    // A twin without the flag shows that finishing alone does not remove an emitter. Both emit
    // until 0.25 and so can hold particles until 1.25, between the two checks.
    RefPtr<ParticleSystem> kept = start(description({{"duration", 0.25}}));
    stepSeconds(1);
    EXPECT_EQ(removed->getParent(), scene);  // its last particles are still alive
    stepSeconds(0.5);
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_FALSE(removed->isRunning());
    EXPECT_EQ(kept->getParent(), scene);
}

// Here the scene holds the only lasting reference, so removal destroys the emitter from within its
// own update. The raw pointer is dangling after the steps, which is why only the scene is asked.
TEST_F(ParticleTest, AutoRemovedEmitterOwnedOnlyByItsParentIsFreedSafely) {
    ParticleSystem* system = start(description({{"duration", 0.1}, {"particleLifespan", 0.1}}));
    system->setAutoRemoveOnFinish(true);
    stepSeconds(1);  // the sanitizer build catches any use after the removal
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, SeededRunsRepeatAndOtherSeedsDiffer) {
    auto run = [&](std::uint64_t seed) {
        // The seeded source is installed before the emitter exists, so anything random in its
        // creation is covered as well as its births.
        RandomSource::install(std::make_shared<SeededRandom>(seed));
        ParticleSystem* system = ParticleSystem::create(PARTICLE_DATA "sparkle.plist");
        scene->addChild(system);
        stepSeconds(1.5);
        std::vector<float> state;
        for (const Particle& p : system->getParticles())
            state.insert(state.end(), {p.position.x, p.position.y, p.size, p.rotation, p.color.g, p.timeToLive});
        // An emitter left in the scene would keep drawing numbers from the shared source during
        // the next run and change its result.
        system->removeFromParent();
        return state;
    };
    const std::vector<float> first = run(7);
    // Two empty states would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    // Floats are compared exactly on purpose: the same seed and the same steps must give the same
    // bits.
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

// ---- descriptions with absurd numbers ---------------------------------------

struct AbsurdCase {
    const char* what;
    // One entry of the otherwise normal description is replaced, so a failure points to this key.
    std::string key;
    double value;
    int poolSize;
};

void PrintTo(const AbsurdCase& c, std::ostream* os) { *os << c.what; }

class AbsurdNumbers : public ParticleTest, public ::testing::WithParamInterface<AbsurdCase> {};

// The sanitizer build turns any undefined cast or overflow here into a failure.
TEST_P(AbsurdNumbers, NeitherCrashNorOutgrowThePool) {
    // The pool size is checked before any step because it is settled when the description is read.
    // Drawing is part of the test, since sizes and colours are turned into vertices there,
    // including the cast of a colour to bytes.
    const AbsurdCase& c = GetParam();
    ParticleSystem* system = start(description({{c.key, c.value}}));
    EXPECT_EQ(system->getTotalParticles(), c.poolSize);
    stepSeconds(1);
    RecordingCanvas canvas;
    scene->visit(canvas, AffineTransform::IDENTITY, 255);
    EXPECT_LE(system->getParticleCount(), c.poolSize);
}

const double kNaN = std::nan("");

// A pool size that is too large is cut to the maximum, while a negative one or NaN gives 0. Bad
// values under other keys leave the pool at its usual 20.
INSTANTIATE_TEST_SUITE_P(Cases, AbsurdNumbers,
                         ::testing::Values(AbsurdCase{"huge pool", "maxParticles", 1e12, ParticleSystem::kMaxPoolSize},
                                           AbsurdCase{"negative pool", "maxParticles", -5, 0},
                                           AbsurdCase{"not a number pool", "maxParticles", kNaN, 0},
                                           AbsurdCase{"instant life", "particleLifespan", 1e-30, 20},
                                           AbsurdCase{"not a number life", "particleLifespan", kNaN, 20},
                                           AbsurdCase{"not a number duration", "duration", kNaN, 20},
                                           AbsurdCase{"not a number colour", "startColorRed", kNaN, 20},
                                           AbsurdCase{"not a number size", "startParticleSize", kNaN, 20},
                                           AbsurdCase{"beyond float speed", "speed", 1e300, 20},
                                           AbsurdCase{"huge gravity", "gravityy", -3e38, 20}));

// ---- emitters that could not be read ---------------------------------------

struct UnreadableCase {
    const char* what;
    const char* file;  // under the test's folder; null: no such file
    const char* contents;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.what; }

class UnreadableDescription : public ParticleTest, public ::testing::WithParamInterface<UnreadableCase> {};

// Creation must return an object even on failure, so that callers can add it to a scene without a
// null check. Stepping and drawing it for a while must then neither emit nor log again.
TEST_P(UnreadableDescription, GivesAnEmptyInactiveEmitterAndOneLogLine) {
    const UnreadableCase& c = GetParam();
    std::string path = "no_such_emitter.plist";
    if (c.file) {
        path = tempDir() + "/" + c.file;
        std::ofstream(path) << c.contents;
    }
    ParticleSystem* system = ParticleSystem::create(path);
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->isActive());
    scene->addChild(system);
    stepSeconds(1);
    RecordingCanvas canvas;
    scene->visit(canvas, AffineTransform::IDENTITY, 255);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_TRUE(canvas.batches.empty());
    // Counted after a second of steps and a draw, so a warning repeated per frame would fail here.
    EXPECT_EQ(warnings(), 1u);
    // The line has to name the file; for a missing one the path given to create is looked for.
    EXPECT_NE(logs->lines().back().text.find(c.file ? c.file : path.c_str()), std::string::npos)
        << logs->lines().back().text;
}

// The last case is a well-formed property list with an empty dictionary: it parses, but counts as
// unreadable because it describes no particles.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableDescription,
                         ::testing::Values(UnreadableCase{"missing file", nullptr, ""},
                                           UnreadableCase{"not a property list", "junk.plist", "\x89PNG not xml"},
                                           UnreadableCase{"truncated", "cut.plist",
                                                          "<plist><dict><key>maxParticles</key>"},
                                           UnreadableCase{"root is an array", "array.plist", "<plist><array/></plist>"},
                                           UnreadableCase{"no particles", "empty.plist", "<plist><dict/></plist>"}));

}  // namespace
