// Particle costs per frame: one update of an emitter holding 1 000 live
// particles (ageing, moving, replacing the dead), and building its quads.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Base64.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"
#include "engine/core/Canvas.h"
#include "engine/particle/ParticleSystem.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

// The scene graph reads only a picture's header, so a bare PNG header stands in for a picture.
std::string pngHeader() {
    const unsigned char bytes[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                     'I',  'H', 'D', 'R', 0,    0,    0,    16,   0, 0, 0, 16};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A busy sparkle burst: every gravity-mode term and every variance in play,
// 500 particles a second living 2 s, so the pool stays at about 1 000.
ValueMap thousandSparkles() {
    return ValueMap{
        {"maxParticles", 1000},
        {"particleLifespan", 2.0},
        {"duration", -1.0},
        {"angle", 90.0},
        {"angleVariance", 180.0},
        {"speed", 80.0},
        {"speedVariance", 20.0},
        {"gravityx", 0.0},
        {"gravityy", -40.0},
        {"radialAcceleration", 10.0},
        {"radialAccelVariance", 5.0},
        {"tangentialAcceleration", 15.0},
        {"tangentialAccelVariance", 5.0},
        {"startParticleSize", 24.0},
        {"startParticleSizeVariance", 6.0},
        {"finishParticleSize", 4.0},
        {"rotationStart", 0.0},
        {"rotationEnd", 360.0},
        {"rotationEndVariance", 90.0},
        {"startColorRed", 1.0},
        {"startColorGreen", 0.8},
        {"startColorBlue", 0.3},
        {"startColorAlpha", 1.0},
        {"startColorVarianceGreen", 0.2},
        {"finishColorRed", 1.0},
        {"finishColorGreen", 1.0},
        {"finishColorBlue", 1.0},
        {"finishColorAlpha", 0.0},
        {"sourcePositionVariancex", 40.0},
        {"sourcePositionVariancey", 10.0},
        {"blendFuncSource", 770},
        {"blendFuncDestination", 1},
        {"textureImageData", Base64::encode(pngHeader())},
    };
}

RefPtr<ParticleSystem> fullEmitter() {
    RefPtr<ParticleSystem> system = ParticleSystem::createWithDictionary(thousandSparkles(), "");
    AutoreleasePool::instance().drain();
    for (int frame = 0; frame < 180; ++frame) system->update(kFrame);  // past the first lifetime
    return system;
}

class DiscardingCanvas : public Canvas {
public:
    void drawTriangles(Texture2D*, const Vertex* vertices, int vertexCount, const int*, int, BlendMode) override {
        benchmark::DoNotOptimize(vertices);
        benchmark::DoNotOptimize(vertexCount);
    }
    void drawLabel(const Label&, const AffineTransform&, std::uint8_t) override {}
};

// Seeded draws, as tests and `--seed` runs make them: the cost of our own code.
void BM_UpdateThousandParticles(benchmark::State& state) {
    RandomSource::install(std::make_shared<SeededRandom>(1));
    RefPtr<ParticleSystem> system = fullEmitter();
    long long particles = 0;
    for (auto _ : state) {
        system->update(kFrame);
        particles += system->getParticleCount();
    }
    state.counters["live"] = benchmark::Counter(double(particles) / double(state.iterations()));
}
BENCHMARK(BM_UpdateThousandParticles)->Unit(benchmark::kMicrosecond);

// The production source: the C library's arc4random, whose cost depends on the platform.
void BM_UpdateThousandParticlesSystemRandom(benchmark::State& state) {
    RandomSource::install(nullptr);
    RefPtr<ParticleSystem> system = fullEmitter();
    for (auto _ : state) system->update(kFrame);
    state.counters["live"] = system->getParticleCount();
}
BENCHMARK(BM_UpdateThousandParticlesSystemRandom)->Unit(benchmark::kMicrosecond);

void BM_SystemRandomDraw(benchmark::State& state) {
    RandomSource::install(nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(RandomSource::current().next());
}
BENCHMARK(BM_SystemRandomDraw);

void BM_DrawThousandParticles(benchmark::State& state) {
    RandomSource::install(std::make_shared<SeededRandom>(1));
    RefPtr<ParticleSystem> system = fullEmitter();
    DiscardingCanvas canvas;
    AffineTransform world;
    world.tx = 384;
    world.ty = 512;
    for (auto _ : state) system->draw(canvas, world, 255);
    state.counters["live"] = system->getParticleCount();
}
BENCHMARK(BM_DrawThousandParticles)->Unit(benchmark::kMicrosecond);

}  // namespace
