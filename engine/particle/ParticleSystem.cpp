/*
 * Runs a particle emitter from a description map to drawn triangles. Creation reads the map, loads
 * the picture and sizes the pool and the vertex and index buffers once; each update then ages and
 * moves the live particles, emits new ones and may take the node out of its parent, and each draw
 * turns the live particles into quads. All steps share one rule: live particles fill the pool's
 * first `count_` slots without gaps, so births append at the end and deaths are filled from it.
 */
#include "engine/particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/AssetFailures.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Texture2D.h"
#include "engine/particle/ParticleTexture.h"
#include "engine/plist/PropertyList.h"

namespace engine {
namespace {

constexpr const char* kTag = "Particle";
constexpr float kDegreesToRadians = static_cast<float>(M_PI / 180.0);
// Engine time is a sum of float frame steps; this absorbs their rounding.
constexpr double kTimeEpsilon = 1e-4;

// Uniform in [-1, 1], from the injectable source so seeded runs repeat.
float randomMinus1To1() { return static_cast<float>(RandomSource::current().next() / 4294967295.0 * 2.0 - 1.0); }

// No draw without a variance: the system source may cost a system call per draw.
float sample(float value, float variance) { return variance == 0 ? value : value + variance * randomMinus1To1(); }

float sample(const ParticleDescription::Spread& spread) { return sample(spread.value, spread.variance); }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Each channel is drawn on its own and then clamped: value 0.9 with variance 0.3 draws from 0.6 to
// 1.2, and whatever exceeds 1 becomes 1.
Color4F sample(const ParticleDescription::ColorSpread& spread) {
    return {clamp01(sample(spread.value.r, spread.variance.r)), clamp01(sample(spread.value.g, spread.variance.g)),
            clamp01(sample(spread.value.b, spread.variance.b)), clamp01(sample(spread.value.a, spread.variance.a))};
}

// `life` must not be zero; `spawn` passes at least `kTimeEpsilon`.
Color4F perSecond(const Color4F& from, const Color4F& to, float life) {
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life};
}

// NaN reads as 0 rather than reaching an undefined cast.
std::uint8_t toByte(float channel) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
    return channel > 0 ? static_cast<std::uint8_t>(std::min(channel, 1.0f) * 255.0f + 0.5f) : 0;
}

// Keeps the trailing slash: "fx/fire.plist" gives "fx/". Without a slash, npos + 1 wraps to 0 and
// the result is empty.
std::string directoryOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

}  // namespace

ParticleSystem* ParticleSystem::createEmpty() {
    auto* system = new ParticleSystem();
    system->scheduleUpdate();
    system->autorelease();
    return system;
}

// A description that could not be used gives empty emitters from then on, without reading or
// reporting it again, until the assets change.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    static AssetFailures* failed = new AssetFailures();
    if (failed->find(plistFile)) return createEmpty();
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    if (path.empty()) {
        logWarning(kTag, "cannot find particle description '%s'", plistFile.c_str());
        failed->remember(plistFile, "missing");
        return createEmpty();
    }
    std::string error;
    const Value root = PropertyList::readFile(path, &error);
    if (root.isNull()) {  // the reader has said why
        failed->remember(plistFile, error);
        return createEmpty();
    }
    if (root.getType() != Value::Type::Map) {
        logWarning(kTag, "%s: the particle description is not a dict", path.c_str());
        failed->remember(plistFile, "not a dict");
        return createEmpty();
    }
    return createFromMap(root.asMap(), directoryOf(path), path);
}

ParticleSystem* ParticleSystem::createWithDictionary(const ValueMap& dictionary, const std::string& baseDir) {
    return createFromMap(dictionary, baseDir, baseDir.empty() ? "particle dictionary" : baseDir);
}

ParticleSystem* ParticleSystem::createFromMap(const ValueMap& map, const std::string& baseDir,
                                              const std::string& nameForLogs) {
    ParticleDescription description = ParticleDescription::fromMap(map);
    // Made before the checks, so a description without particles still yields a usable, inactive
    // node instead of null.
    ParticleSystem* system = createEmpty();
    if (description.maxParticles <= 0) {
        logWarning(kTag, "%s: no particles (maxParticles %d)", nameForLogs.c_str(), description.maxParticles);
        return system;
    }
    if (description.maxParticles > kMaxPoolSize) {
        logWarning(kTag, "%s: maxParticles %d cut down to %d", nameForLogs.c_str(), description.maxParticles,
                   kMaxPoolSize);
        // The emission rate is derived from this number, so the cut lowers it too: 20000 particles
        // living 2 seconds would be born at 10000 per second, after the cut at 5000.
        description.maxParticles = kMaxPoolSize;
    }
    system->setup(description, ParticleTexture::load(description, baseDir, nameForLogs));
    return system;
}

void ParticleSystem::setup(const ParticleDescription& description, Texture2D* texture) {
    description_ = description;
    texture_ = texture;
    const auto size = static_cast<std::size_t>(description.maxParticles);
    pool_.resize(size);
    vertices_.resize(size * 4);
    indices_.resize(size * 6);
    static const int quadIndices[6] = {0, 1, 2, 0, 2, 3};
    // Quad n uses vertices 4n to 4n + 3, so indices 6 to 11 become 4, 5, 6, 4, 6, 7. The pattern
    // never depends on which particles live, so it is written once and `draw` passes only the
    // front part.
    for (std::size_t i = 0; i < indices_.size(); ++i) indices_[i] = static_cast<int>(i / 6 * 4) + quadIndices[i % 6];
    resetSystem();
}

void ParticleSystem::resetSystem() {
    // An emitter without a pool never starts emitting, so it counts as inactive from the
    // beginning.
    emitting_ = !pool_.empty();
    elapsed_ = 0;
    emitCounter_ = 0;
    count_ = 0;
}

void ParticleSystem::stopSystem() {
    emitting_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::update(float dt) {
    // Ageing comes before emission: slots freed in this frame can be filled at once, and a newborn
    // is not aged by the frame it was born in.
    ageAndMove(dt);
    if (emitting_) emit(dt);
    leaveParentWhenFinished();  // last: it may end this emitter's life in the scene
}

void ParticleSystem::ageAndMove(float dt) {
    int i = 0;
    while (i < count_) {
        Particle& particle = pool_[static_cast<std::size_t>(i)];
        particle.timeToLive -= dt;
        if (particle.timeToLive <= kTimeEpsilon) {
            // The last live particle fills the gap; draw order does not matter.
            particle = pool_[static_cast<std::size_t>(--count_)];
            // `i` stays put because the particle just moved into this slot has not been aged yet.
            // With 3 alive and slot 0 dying, slot 2 is copied to slot 0, the count drops to 2 and
            // slot 0 is looked at again.
            continue;
        }
        move(particle, dt);
        ++i;
    }
}

void ParticleSystem::move(Particle& p, float dt) const {
    if (description_.mode == ParticleDescription::Mode::Gravity) {
        // Radial pushes away from the emitter's origin, tangential turns counter-clockwise about it.
        const float distance = p.position.length();
        // A particle exactly on the origin has no direction; zero avoids the division and leaves
        // it to gravity and its velocity.
        const Vec2 radial = distance > 0 ? p.position * (1.0f / distance) : Vec2::ZERO;
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acceleration = description_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        p.velocity += acceleration * dt;
        // Uses the velocity already updated for this frame; swapping the two steps would change
        // the paths.
        p.position += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        const float radians = p.angle * kDegreesToRadians;
        p.position = {std::cos(radians) * p.radius, std::sin(radians) * p.radius};
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::emit(float dt) {
    elapsed_ += dt;
    const double rate = description_.emissionRate();
    if (rate > 0) {
        emitCounter_ += dt;
        // Only whole particles are born and the rest of the time is carried over. At 10 per
        // second, a 0.25 s frame owes 2 and leaves 0.05 s; the next such frame has 0.3 s and owes
        // 3. The epsilon keeps a product just under 3 from counting as 2.
        const double owed = std::floor(emitCounter_ * rate + kTimeEpsilon);
        emitCounter_ -= owed / rate;
        // Births owed while the pool is full are dropped, so a freed pool does not burst.
        const double births = std::min(owed, double(getTotalParticles() - count_));
        for (int n = static_cast<int>(births); n > 0; --n) spawn(pool_[static_cast<std::size_t>(count_++)]);
    }
    // Checked after the births, so a duration of 0 still emits for one frame. A negative duration
    // never stops.
    if (description_.duration >= 0 && elapsed_ + kTimeEpsilon >= description_.duration) stopSystem();
}

// Fills a reused slot, so every field that the current mode reads has to be set here; those of the
// other mode may keep old values.
void ParticleSystem::spawn(Particle& p) const {
    const ParticleDescription& d = description_;
    p.timeToLive = std::max(0.0f, sample(d.life));
    // Rates reach the end values at death; a particle that dies at once needs none.
    const float life = std::max(p.timeToLive, static_cast<float>(kTimeEpsilon));

    const Color4F startColor = sample(d.startColor);
    p.color = startColor;
    // The end colour is sampled once and survives only as a rate. From red 0.2 to 1.0 over 2
    // seconds that is 0.4 per second.
    p.deltaColor = perSecond(startColor, sample(d.endColor), life);

    const float startSize = std::max(0.0f, sample(d.startSize));
    // The marker is compared exactly and before sampling, so with it the end size's variance plays
    // no part.
    const float endSize =
        d.endSize.value == ParticleDescription::kSameAsStart ? startSize : std::max(0.0f, sample(d.endSize));
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / life;

    p.rotation = sample(d.startSpin);
    p.deltaRotation = (sample(d.endSpin) - p.rotation) / life;

    const float angle = sample(d.angle);
    if (d.mode == ParticleDescription::Mode::Gravity) {
        p.position = {sample(0, d.positionVariance.x), sample(0, d.positionVariance.y)};
        const float speed = sample(d.speed);
        const float radians = angle * kDegreesToRadians;
        p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
        p.radialAccel = sample(d.radialAccel);
        p.tangentialAccel = sample(d.tangentialAccel);
    } else {
        p.angle = angle;
        p.radius = sample(d.maxRadius);
        p.deltaRadius = (sample(d.minRadius) - p.radius) / life;
        p.degreesPerSecond = sample(d.rotatePerSecond);
        const float radians = angle * kDegreesToRadians;
        // Set here as well as in `move`, because a newborn is drawn before it is first moved.
        p.position = {std::cos(radians) * p.radius, std::sin(radians) * p.radius};
    }
}

void ParticleSystem::leaveParentWhenFinished() {
    // An emitter that never had a pool is inactive too, so with auto-removal on it leaves at its
    // first update.
    if (!autoRemove_ || isActive() || !getParent()) return;
    // The parent may hold the last reference; keep this alive until the frame's pool drains.
    retain();
    autorelease();
    removeFromParent();
}

void ParticleSystem::fillQuad(const Particle& p, const AffineTransform& world, std::uint8_t opacity,
                              Vertex* quad) const {
    const float half = p.size / 2;
    const float radians = -p.rotation * kDegreesToRadians;  // clockwise positive in a y-up space
    // Half-edge vectors of the turned quad. Size 20 at rotation 90 gives right = (0, -10) and up =
    // (10, 0): the picture's top points to +x, a clockwise quarter turn.
    const Vec2 right(std::cos(radians) * half, std::sin(radians) * half);
    const Vec2 up(-right.y, right.x);
    const Color4B color{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                        static_cast<std::uint8_t>(toByte(p.color.a) * opacity / 255)};
    // Texture v runs downwards, node y upwards.
    quad[0] = {world.apply(p.position - right - up), color, {0, 1}};
    quad[1] = {world.apply(p.position + right - up), color, {1, 1}};
    quad[2] = {world.apply(p.position + right + up), color, {1, 0}};
    quad[3] = {world.apply(p.position - right + up), color, {0, 0}};
}

void ParticleSystem::draw(Canvas& canvas, const AffineTransform& world, std::uint8_t opacity) {
    if (!texture_ || count_ == 0 || opacity == 0) return;
    for (int i = 0; i < count_; ++i)
        fillQuad(pool_[static_cast<std::size_t>(i)], world, opacity, &vertices_[static_cast<std::size_t>(i) * 4]);
    // The buffers are sized for the full pool; the counts limit the batch to the quads just
    // written.
    canvas.drawTriangles(texture_.get(), vertices_.data(), count_ * 4, indices_.data(), count_ * 6,
                         description_.blendMode());
}

}  // namespace engine
