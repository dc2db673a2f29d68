#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/core/Canvas.h"
#include "engine/core/Node.h"
#include "engine/particle/Particle.h"
#include "engine/particle/ParticleDescription.h"

namespace engine {

class Texture2D;

// An emitter from a particle designer's property list. Particles are born at
// the node's origin (spread by the position variance) and live in the node's
// own space: moving the emitter carries its live particles along, which suits
// the book's effects. It emits from the first frame it runs in the scene.
class ParticleSystem : public Node {
public:
    // A bigger pool is a broken description; it is cut down, with a warning.
    static constexpr int kMaxPoolSize = 10000;

    // A missing or unreadable file gives an empty, inactive emitter and one log line per process
    // (until the assets change): later calls do not read it again.
    static ParticleSystem* create(const std::string& plistFile);
    // `baseDir` is where the description's picture is looked for first.
    static ParticleSystem* createWithDictionary(const ValueMap& dictionary, const std::string& baseDir);

    // Starts over: emitting again from elapsed time 0, live particles dropped.
    void resetSystem();
    // No new particles; the live ones finish their lives.
    void stopSystem();
    // True while emitting or while particles are still alive.
    bool isActive() const { return emitting_ || count_ > 0; }
    bool isEmitting() const { return emitting_; }
    int getParticleCount() const { return count_; }
    int getTotalParticles() const { return static_cast<int>(pool_.size()); }
    // Once no longer active, the emitter leaves its parent.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Seconds of emission; negative for endless.
    float getDuration() const { return description_.duration; }
    void setDuration(float seconds) { description_.duration = seconds; }
    float getEmissionRate() const { return description_.emissionRate(); }
    const ParticleDescription& getDescription() const { return description_; }
    Texture2D* getTexture() const { return texture_.get(); }
    BlendMode getBlendMode() const { return description_.blendMode(); }
    std::span<const Particle> getParticles() const { return {pool_.data(), static_cast<std::size_t>(count_)}; }

    void update(float dt) override;
    // One quad per particle in a single batch; nothing without a picture.
    void draw(Canvas& canvas, const AffineTransform& world, std::uint8_t opacity) override;

protected:
    ParticleSystem() = default;

private:
    static ParticleSystem* createEmpty();
    static ParticleSystem* createFromMap(const ValueMap& map, const std::string& baseDir,
                                         const std::string& nameForLogs);
    void setup(const ParticleDescription& description, Texture2D* texture);
    void ageAndMove(float dt);
    void move(Particle& particle, float dt) const;
    void emit(float dt);
    void spawn(Particle& particle) const;
    void leaveParentWhenFinished();
    void fillQuad(const Particle& particle, const AffineTransform& world, std::uint8_t opacity, Vertex* quad) const;

    ParticleDescription description_;
    RefPtr<Texture2D> texture_;
    // Preallocated: a frame never allocates.
    std::vector<Particle> pool_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    int count_ = 0;  // live particles sit at the front of the pool
    double elapsed_ = 0;
    double emitCounter_ = 0;  // seconds of emission owed
    bool emitting_ = false;
    bool autoRemove_ = false;
};

}  // namespace engine
