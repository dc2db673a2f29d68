// How particles move and change over their lives, checked against the
// physics each mode describes, at the particle's own age.
#include <gtest/gtest.h>

#include <cmath>

#include "ParticleTest.h"
#include "engine/base/Random.h"

using namespace engine;

namespace {

constexpr double kLife = 5;  // long enough that nothing dies during a test

// Age of a particle of a no-variance emitter.
float ageOf(const Particle& p) { return static_cast<float>(kLife - p.timeToLive); }

// Angles are in degrees, counter-clockwise from the positive x axis: 90 rises and 180 goes left.
// The emitter stays at the origin, so a particle's position is also its displacement.
struct GravityCase {
    const char* what;
    double angle, speed, gravityX, gravityY;
};

void PrintTo(const GravityCase& c, std::ostream* os) { *os << c.what; }

class GravityMode : public ParticleTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(GravityMode, FollowsLaunchVelocityAndGravity) {
    const GravityCase& c = GetParam();
    // 50 particles over a life of 5 s make 10 births per second, so after one second the loop sees
    // particles of many ages between 0 and about 1 s, not a single point on the curve.
    ParticleSystem* system = start(description({{"particleLifespan", kLife},
                                                {"maxParticles", 50},
                                                {"angle", c.angle},
                                                {"speed", c.speed},
                                                {"gravityx", c.gravityX},
                                                {"gravityy", c.gravityY}}));
    stepSeconds(1);
    ASSERT_GT(system->getParticleCount(), 0);
    const double radians = c.angle * M_PI / 180;
    for (const Particle& p : system->getParticles()) {
        const double t = ageOf(p);
        // Stepping frame by frame strays from the exact curve by about g·dt·t/2.
        EXPECT_NEAR(p.position.x, c.speed * std::cos(radians) * t + 0.5 * c.gravityX * t * t, 1.0);
        // With g = 100, a frame of 1/60 s and t = 1, that error is 100 / 60 / 2, about 0.83, which
        // fits the tolerance of 1.0. Running the test for two seconds would double it to about
        // 1.67 and fail.
        EXPECT_NEAR(p.position.y, c.speed * std::sin(radians) * t + 0.5 * c.gravityY * t * t, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GravityMode,
                         ::testing::Values(GravityCase{"falls under gravity", 0, 0, 0, -100},
                                           GravityCase{"rises at angle 90", 90, 100, 0, 0},
                                           GravityCase{"goes left at angle 180", 180, 50, 0, 0},
                                           GravityCase{"thrown sideways and falling", 0, 100, 0, -100},
                                           GravityCase{"blown by sideways gravity", 45, 40, 30, 0}));

// Every draw at its top: particles are born exactly at (10, 0).
class BornOnTheXAxis : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        // Goes after the base set-up and before any emitter starts, so births already draw from
        // the script. A top draw turns a variance of 10 around 0 into +10, while y has no variance
        // and stays 0.
        RandomSource::install(std::make_shared<ScriptedRandom>(std::initializer_list<std::uint32_t>{0xFFFFFFFFu}));
    }
};

TEST_F(BornOnTheXAxis, RadialAccelerationPushesAwayFromTheOrigin) {
    ParticleSystem* system = start(
        description({{"particleLifespan", kLife}, {"sourcePositionVariancex", 10.0}, {"radialAcceleration", 100.0}}));
    stepSeconds(1);
    ASSERT_GT(system->getParticleCount(), 0);
    for (const Particle& p : system->getParticles()) {
        const float t = ageOf(p);
        // From (10, 0) the outward direction is (1, 0), and it stays so because nothing pushes the
        // particle off the axis. The motion is then plain constant acceleration, 10 + 100·t²/2: at
        // t = 0.5 that gives x = 22.5. This is also why y can be compared with exact zero.
        EXPECT_NEAR(p.position.x, 10 + 50 * t * t, 1.0);
        EXPECT_FLOAT_EQ(p.position.y, 0);
    }
}

TEST_F(BornOnTheXAxis, TangentialAccelerationTurnsCounterClockwise) {
    ParticleSystem* system = start(description(
        {{"particleLifespan", kLife}, {"sourcePositionVariancex", 10.0}, {"tangentialAcceleration", 100.0}}));
    stepSeconds(1);
    // More than one is needed: the newest particle may be skipped below because it still sits at y
    // = 0, and at least one older one must be left to check.
    ASSERT_GT(system->getParticleCount(), 1);
    for (const Particle& p : system->getParticles()) {
        if (ageOf(p) < 0.01f) continue;  // born this frame, not yet moved
        // The direction of the push turns with the particle, so there is no short formula to
        // compare with and the signs are checked instead. At (10, 0) the counter-clockwise tangent
        // is (0, 1), so y must grow.
        EXPECT_GT(p.position.y, 0);
        // The z part of position × velocity, positive when the particle circles the origin
        // counter-clockwise.
        EXPECT_GT(p.position.x * p.velocity.y - p.position.y * p.velocity.x, 0);
    }
}

TEST_F(ParticleTest, RadiusModeCirclesInwardsFromMaxToMinRadius) {
    // The radius shrinks from 100 to 20 in 2 s, which is 40 per second, while the angle grows by
    // 90 degrees per second. At t = 1 the particle should be at radius 60 and angle 90, that is
    // (0, 60).
    ParticleSystem* system = start(description({{"emitterType", 1},
                                                {"particleLifespan", 2.0},
                                                {"maxParticles", 8},
                                                {"maxRadius", 100.0},
                                                {"minRadius", 20.0},
                                                {"rotatePerSecond", 90.0},
                                                {"angle", 0.0}}));
    // Stops short of the 2 s life, so the first particles are still there to be checked late on
    // their path.
    stepSeconds(1.5);
    ASSERT_GT(system->getParticleCount(), 0);
    for (const Particle& p : system->getParticles()) {
        // Worked out here because ageOf counts from kLife, and these particles live 2 s.
        const double t = 2.0 - p.timeToLive;
        const double radius = 100 - 40 * t;
        const double radians = 90 * t * M_PI / 180;
        // Radius and angle both change linearly with age, so the tolerance can be far tighter than
        // under gravity.
        EXPECT_NEAR(p.position.x, radius * std::cos(radians), 0.05);
        EXPECT_NEAR(p.position.y, radius * std::sin(radius > 0 ? radians : 0), 0.05);
    }
}

TEST_F(ParticleTest, SizeSpinAndColourReachTheirEndValuesOverLife) {
    // Each property runs linearly over 2 s: size gains 10 per second, rotation 90 degrees, green
    // half its range, and alpha loses half. Green ends at 1 because description() sets that finish
    // value. At t = 1.5 this gives 25, 135, 0.75 and 0.25, while red starts and ends at 1 and must
    // not move.
    ParticleSystem* system = start(description({{"particleLifespan", 2.0},
                                                {"maxParticles", 40},
                                                {"startParticleSize", 10.0},
                                                {"finishParticleSize", 30.0},
                                                {"rotationStart", 0.0},
                                                {"rotationEnd", 180.0},
                                                {"startColorGreen", 0.0},
                                                {"finishColorAlpha", 0.0}}));
    stepSeconds(1.5);
    ASSERT_GT(system->getParticleCount(), 0);
    for (const Particle& p : system->getParticles()) {
        const float t = 2.0f - p.timeToLive;
        EXPECT_NEAR(p.size, 10 + 10 * t, 1e-3);
        EXPECT_NEAR(p.rotation, 90 * t, 1e-3);
        EXPECT_NEAR(p.color.g, t / 2, 1e-4);
        EXPECT_NEAR(p.color.a, 1 - t / 2, 1e-4);
        EXPECT_FLOAT_EQ(p.color.r, 1);
    }
}

TEST_F(ParticleTest, FinishSizeMinusOneKeepsTheStartSize) {
    // A finish size of -1 is a marker, not a size. Taken literally, a particle born at 12 would
    // shrink by 13 over its life of 1 s; the zero deltaSize below rules that out.
    ParticleSystem* system = start(
        description({{"startParticleSize", 12.0}, {"startParticleSizeVariance", 4.0}, {"finishParticleSize", -1.0}}));
    stepSeconds(0.9);
    ASSERT_GT(system->getParticleCount(), 1);
    // Both start values lie outside the possible range of 12 ± 4, so the first particle replaces
    // them.
    float smallest = 100, largest = 0;
    for (const Particle& p : system->getParticles()) {
        EXPECT_FLOAT_EQ(p.deltaSize, 0);
        smallest = std::min(smallest, p.size);
        largest = std::max(largest, p.size);
    }
    EXPECT_GE(smallest, 8);
    EXPECT_LE(largest, 16);
    EXPECT_LT(smallest, largest);  // the variance is drawn per particle
}

TEST_F(ParticleTest, LiveParticlesMoveWithTheEmitter) {
    ParticleSystem* system = start(description({{"particleLifespan", kLife}}));
    system->setPosition(100, 200);
    stepSeconds(0.5);
    // A copy, so that it can be compared after the emitter moves. No frame runs between the two
    // reads, so the stored position must be exactly equal; the move shows up in the conversion to
    // world space, where local x = 0 becomes 300.
    const Vec2 local = system->getParticles()[0].position;
    system->setPosition(300, 200);
    EXPECT_EQ(system->getParticles()[0].position, local);
    EXPECT_NEAR(system->convertToWorldSpace(local).x, 300, 1e-3);
}

}  // namespace
