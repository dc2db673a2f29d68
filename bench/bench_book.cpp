// Per-frame cost of the book's own code: the character controllers' feed.
// Every heap allocation of the process is counted (global operator new is replaced below),
// so a benchmark can report how many a frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "AnimationMaster.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace {
std::atomic<std::uint64_t> allocations{0};

void* countedAllocation(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

// Every form hands out malloc'd memory, so every delete may free it; the compiler cannot see
// that the pairs below match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = countedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60;
constexpr int kControllers = 10;
const std::vector<std::string> kIdle{"Idle", "Idle_EB", "Laugh", "Lipsing"};
const std::vector<std::string> kTaps{"Tap_1", "Tap_2", "Tap_3", "Tap_4"};

// A page with ten chattering characters: half of them speaking a line, half silent.
std::vector<AnimationMaster*> pageWithControllers() {
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(GLView::create("bench"));
    FileUtils::getInstance()->setSearchPaths({PB_SOURCE_DIR "/tests/book/data/toolkit"});
    Log::clearSinks();  // the store and the skeleton cache announce themselves
    SkeletonDataCache::forgetPreviousProcess();
    Scene* scene = Scene::create();
    Layer* page = Layer::create();
    scene->addChild(page);
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    std::vector<AnimationMaster*> controllers;
    for (int i = 0; i < kControllers; ++i) {
        AnimationMaster* master = AnimationMaster::create();
        page->addChild(master, i);
        master->createMasterAnimation("squirrel.json", "squirrel.atlas", Vec2(70.0f * i, 300), 0.5f, 0.5f, "Start");
        master->setSoundPrefix(i % 2 ? "Story1_" : "Quiet_");
        master->AddIdleAnimation(kIdle);
        master->AddTapAnimation(kTaps);
        controllers.push_back(master);
    }
    for (int frame = 0; frame < 3; ++frame) director->mainLoop(kFrame);
    return controllers;
}

void reportCounts(benchmark::State& state, std::uint64_t allocationsDuringRun) {
    const double frames = double(state.iterations());
    state.counters["allocs_per_frame"] = double(allocationsDuringRun) / frames;
    state.counters["per_controller"] =
        benchmark::Counter(frames * kControllers, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void tearDownPage() {
    Director::getInstance()->reset();
    Log::addStderrSink();
}
}  // namespace

// The steady state: every track has its idle list queued, every line is either running or
// known to be missing. Nothing is queued, nothing spoken: the feed only looks.
static void BM_RandomAnimationSteadyState(benchmark::State& state) {
    const std::vector<AnimationMaster*> controllers = pageWithControllers();
    const std::uint64_t before = allocations.load();
    for (auto _ : state)
        for (AnimationMaster* master : controllers) master->RandomAnimation(float(kFrame));
    reportCounts(state, allocations.load() - before);
    tearDownPage();
}
BENCHMARK(BM_RandomAnimationSteadyState);

// Whole frames of the same page (skeleton poses, refills, voice lines and all), for scale.
static void BM_FrameWithTenControllers(benchmark::State& state) {
    pageWithControllers();
    const std::uint64_t before = allocations.load();
    for (auto _ : state) Director::getInstance()->mainLoop(kFrame);
    reportCounts(state, allocations.load() - before);
    tearDownPage();
}
BENCHMARK(BM_FrameWithTenControllers)->Unit(benchmark::kMicrosecond);
