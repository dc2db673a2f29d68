// Headless stepping as the runner does it: a frame of 1/60 s of engine time and
// the sound backend's per-frame update, with nothing drawn. The runner's goal is
// at least 20 000 frames per second for a home-screen-sized scene.
//
//   bench_runner --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Layer.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateBy.h"
#include "engine/core/ScaleTo.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"

namespace {
using namespace engine;

// Forty pictureless sprites, each turning forever and half of them pulsing, plus one per-frame schedule.
Scene* busyScene() {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setName("BenchScreen");
    scene->addChild(layer);
    for (int i = 0; i < 40; ++i) {
        Sprite* sprite = Sprite::create();
        sprite->setPosition(20.0f * i, 25.0f * i);
        sprite->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
        if (i % 2)
            sprite->runAction(
                RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f)})));
        layer->addChild(sprite);
    }
    layer->schedule([](float) {}, "idle");
    return scene;
}

void BM_HeadlessFrames(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    GLView* view = GLView::createWithFrameSize("bench", Size(768, 1024));
    view->setDesignResolutionSize(768, 1024, ResolutionPolicy::EXACT_FIT);
    director->setOpenGLView(view);
    director->runWithScene(busyScene());
    director->mainLoop(1.0 / 60);
    for (auto _ : state) {
        director->mainLoop(1.0 / 60);
        AudioEngine::getInstance()->update();
    }
    state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    director->reset();
    AutoreleasePool::instance().drain();
}
BENCHMARK(BM_HeadlessFrames);

}  // namespace
