// Per-frame cost of the engine core: actions, schedules, touch dispatch.
#include <benchmark/benchmark.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/FadeTo.h"
#include "engine/core/GLView.h"
#include "engine/core/Layer.h"
#include "engine/core/MoveBy.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/ScaleTo.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60;

// Starts each benchmark from a reset director with a new view and an empty scene. The first frame
// runs here, which keeps it out of the measured loops.
Scene* freshScene() {
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(GLView::create("bench"));
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    return scene;
}

// Each sprite repeats one sequence of 0.7 + 0.4 + 0.9 = 2 s, or 120 frames of kFrame. All start
// together, so they move, scale and fade in step.
void addBusySprites(Scene* scene, int count) {
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::create();
        sprite->setPosition(float(i % 768), float(i % 1024));
        scene->addChild(sprite, i % 5);
        sprite->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.7, Vec2(5, 3)), ScaleTo::create(0.4, 1.2f), FadeTo::create(0.9, 100)})));
    }
}
}  // namespace

// A page's worst case: 300 animated sprites and 20 per-frame callbacks.
static void BM_FrameWith300AnimatedSprites(benchmark::State& state) {
    Scene* scene = freshScene();
    addBusySprites(scene, 300);
    int calls = 0;
    // Every callback has its own key, cb0 to cb19. They hold a reference to calls, so none may run
    // once this function has returned.
    for (int i = 0; i < 20; ++i) scene->schedule([&calls](float) { ++calls; }, "cb" + std::to_string(i));
    for (auto _ : state) Director::getInstance()->mainLoop(kFrame);
    benchmark::DoNotOptimize(calls);
    Director::getInstance()->reset();
}
BENCHMARK(BM_FrameWith300AnimatedSprites)->Unit(benchmark::kMicrosecond);

// The cost of a frame should grow linearly with the number of running actions.
static void BM_FrameByRunningActions(benchmark::State& state) {
    Scene* scene = freshScene();
    addBusySprites(scene, static_cast<int>(state.range(0)));
    for (auto _ : state) Director::getInstance()->mainLoop(kFrame);
    // The count is multiplied by the iterations, divided by the time and inverted, which leaves
    // time per action: a 30 µs frame with 300 sprites gives 100 ns. The value itself is in
    // seconds, and a sprite's whole repeating sequence counts as one action.
    state.counters["ns_per_action"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Director::getInstance()->reset();
}
// If the cost is linear, ns_per_action stays about level from 300 to 100000 while the frame time
// grows with the count.
BENCHMARK(BM_FrameByRunningActions)->Arg(300)->Arg(3000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One touch (down and up) through 100 listeners on stacked layers.
static void BM_TouchThrough100Listeners(benchmark::State& state) {
    Scene* scene = freshScene();
    int began = 0;
    for (int i = 0; i < 100; ++i) {
        Layer* layer = Layer::create();
        // Orders 0 to 6 are shared by 14 or 15 layers each, so the dispatch meets both different
        // and equal orders.
        scene->addChild(layer, i % 7);
        auto* listener = EventListenerTouchOneByOne::create();
        // Every second call claims the touch: calls 1 and 3 return false, 2 and 4 true. The count
        // runs on from one touch to the next.
        listener->onTouchBegan = [&began](Touch*, Event*) { return ++began % 2 == 0; };
        listener->onTouchEnded = [](Touch*, Event*) {};
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    }
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    for (auto _ : state) {
        // Down and up carry the same id within one iteration, so no touch is left open for the
        // next one.
        events->dispatchTouchBegan(0, Vec2(10, 10), Vec2(10, 1014));
        events->dispatchTouchEnded(0, Vec2(10, 10), Vec2(10, 1014));
    }
    benchmark::DoNotOptimize(began);
    Director::getInstance()->reset();
}
BENCHMARK(BM_TouchThrough100Listeners)->Unit(benchmark::kMicrosecond);
