// Software rendering of full 768 × 1024 frames.
//  - The bench list: 40 overlapping sprites, half of them full-screen, drawn through the scene
//    graph and, for comparison, the same draw list copied straight with SDL's software renderer
//    (goal: the scene graph faster than SDL alone).
//  - The first frame of the book's round fade from home to page 0, whose mask is scaled up 17
//    times (goal: under 50 ms and no more than a screen's worth of extra memory).
//  - Each screen of the book (home, pages 0..7) at its busiest moment (goal: under 33 ms).
//
//   bench_render --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchDrawList.h"
#include "BookModule.h"
#include "PageCatalog.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TransitionRoundFade.h"
#include "engine/render/Renderer.h"
#include "engine/store/UserDefault.h"
#include "support/TempFolder.h"

namespace {
using namespace engine;

using namespace bench;

void BM_SceneGraphFrame(benchmark::State& state) {
    setUpDirector();
    Pictures pictures;
    auto renderer = Renderer::createOffscreen(kWidth, kHeight);
    RefPtr<Scene> scene = Scene::create();
    for (const Placement& p : drawList()) {
        Sprite* sprite = Sprite::createWithTexture(pictures.textures[p.texture].get());
        sprite->setPosition(p.x, p.y);
        sprite->setOpacity(p.opacity);
        scene->addChild(sprite);
    }
    AutoreleasePool::instance().drain();
    renderer->render(scene.get());  // decodes the pictures
    for (auto _ : state) {
        renderer->render(scene.get());
        benchmark::DoNotOptimize(renderer->getSurface()->pixels);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    scene.reset();
    AutoreleasePool::instance().drain();
}
BENCHMARK(BM_SceneGraphFrame)->Unit(benchmark::kMillisecond);

// The same pictures, places and opacities, copied with SDL_RenderCopyF and nothing else.
void BM_DirectSdlFrame(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    Pictures pictures;
    std::vector<SDL_Texture*> textures;
    for (const auto& texture : pictures.textures) {
        const auto& bytes = texture->getEncodedData();
        SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        textures.push_back(SDL_CreateTextureFromSurface(sdl, surface));
        SDL_SetTextureBlendMode(textures.back(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(textures.back(), SDL_ScaleModeLinear);
        SDL_FreeSurface(surface);
    }
    const std::vector<Placement> list = drawList();
    for (auto _ : state) {
        drawWithSdl(sdl, textures, list);
        benchmark::DoNotOptimize(target->pixels);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_DirectSdlFrame)->Unit(benchmark::kMillisecond);

// ---- the book ----------------------------------------------------------------------

constexpr double kFrame = 1.0 / 60;
constexpr int kHome = -1;  // the screen index of the home screen; pages are 0..7

// The process's resident memory ("VmRSS") or its peak since the last reset ("VmHWM"), in MB.
double residentMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
}

// Lowers the peak to the present resident memory (Linux).
void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

void frames(double seconds) {
    for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) {
        Director::getInstance()->mainLoop(kFrame);
        AudioEngine::getInstance()->update();
    }
}

// About how many output pixels a frame covers (overdraw counted): a frame's software cost follows
// it. Each triangle counts its area times the share of its bounding box that lies on the output.
class DrawnArea : public Canvas {
public:
    void drawTriangles(Texture2D*, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode) override {
        for (int i = 0; i + 2 < indexCount; i += 3) {
            const int i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
            if (std::max({i0, i1, i2}) >= vertexCount || std::min({i0, i1, i2}) < 0) continue;
            pixels += visibleArea(vertices[i0].position, vertices[i1].position, vertices[i2].position);
        }
    }
    void drawLabel(const Label&, const AffineTransform&, std::uint8_t) override {}
    double pixels = 0;

private:
    static double visibleArea(Vec2 a, Vec2 b, Vec2 c) {
        const double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        const double left = std::min({a.x, b.x, c.x}), right = std::max({a.x, b.x, c.x});
        const double bottom = std::min({a.y, b.y, c.y}), top = std::max({a.y, b.y, c.y});
        const double box = (right - left) * (top - bottom);
        if (box <= 0) return 0;
        const double shown = std::max(0.0, std::min(right, double(kWidth)) - std::max(left, 0.0)) *
                             std::max(0.0, std::min(top, double(kHeight)) - std::max(bottom, 0.0));
        return area * shown / box;
    }
};

double drawnArea(Scene* scene) {
    DrawnArea area;
    scene->visit(area, AffineTransform::IDENTITY, 255);
    return area.pixels;
}

// The book booted headless as the runner boots it, with a seeded random source, a fresh store
// and sound recorded instead of played; kept for the whole run.
class Book {
public:
    static Book& instance() {
        static Book book;
        return book;
    }
    Renderer& renderer() { return *renderer_; }

    // Shows screen `index` at the moment of its first four seconds that covers the most pixels.
    void showBusiest(int index) {
        open(index);
        const auto known = busiest_.find(index);
        if (known != busiest_.end()) {
            frames(known->second);
            return;
        }
        double best = 0, bestArea = -1;
        for (double t = 0; t <= 4.0 + 1e-9; t += 0.1) {
            const double area = drawnArea(Director::getInstance()->getRunningScene());
            if (area > bestArea) best = t, bestArea = area;
            frames(0.1);
        }
        busiest_[index] = best;
        open(index);
        frames(best);
    }

    // Starts the fade from the home screen to page 0 and runs its first frame.
    void startFadeToPageZero() {
        open(kHome);
        renderer_->render(Director::getInstance()->getRunningScene());  // decodes the home screen's pictures
        Director::getInstance()->replaceScene(TransitionRoundFade::create(0.5f, PageCatalog::createPageScene(0)));
        frames(kFrame);
    }

private:
    Book() {
        const std::string& data = dataFolder_.path();
        Log::clearSinks();
        FileUtils::getInstance()->setSearchPaths({PB_ASSET_DIR});
        FileUtils::getInstance()->setWritablePath(data);
        RandomSource::install(std::make_shared<SeededRandom>(1));
        AudioEngine::install(std::make_shared<RecordingAudioEngine>());
        UserDefault::open(data + "/UserDefault.sqlite");
        Director::getInstance()->reset();
        GLView* view = GLView::createWithFrameSize("bench", Size(kWidth, kHeight));
        view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::EXACT_FIT);
        Director::getInstance()->setOpenGLView(view);
        Application* app = book::nativeInit();
        app->setCurrentLanguageCode("en");
        app->applicationDidFinishLaunching();
        frames(1.5);  // the splash gives way to the home screen after a second
        renderer_ = Renderer::createOffscreen(kWidth, kHeight);
    }

    // A new scene of the screen, so its entrance plays from the start.
    void open(int index) {
        Director::getInstance()->replaceScene(index == kHome ? PageCatalog::createBackScene(0)
                                                             : PageCatalog::createPageScene(index));
        frames(kFrame);
    }

    TempFolder dataFolder_{"bench-render-book"};
    std::unique_ptr<Renderer> renderer_;
    std::map<int, double> busiest_;
};

// The first software frame of the fade, its mask picture already decoded (as it is once per run).
// extra_MB: how far the first drawing of the fade, the 10 MB mask's decoding included, lifts the
// peak resident memory.
void BM_RoundFadeFirstFrame(benchmark::State& state) {
    Book& book = Book::instance();
    book.startFadeToPageZero();
    Scene* fade = Director::getInstance()->getRunningScene();
    resetPeakResident();
    const double before = residentMegabytes("VmRSS");
    book.renderer().render(fade);
    state.counters["extra_MB"] = residentMegabytes("VmHWM") - before;
    for (auto _ : state) {
        book.renderer().render(fade);
        benchmark::DoNotOptimize(book.renderer().getSurface()->pixels);
    }
}
BENCHMARK(BM_RoundFadeFirstFrame)->Unit(benchmark::kMillisecond);

// arg -1: the home screen; 0..7: the pages.
void BM_BookScreen(benchmark::State& state) {
    Book& book = Book::instance();
    book.showBusiest(int(state.range(0)));
    Scene* scene = Director::getInstance()->getRunningScene();
    book.renderer().render(scene);  // decodes the pictures
    for (auto _ : state) {
        book.renderer().render(scene);
        benchmark::DoNotOptimize(book.renderer().getSurface()->pixels);
    }
}
BENCHMARK(BM_BookScreen)->DenseRange(-1, 7)->Unit(benchmark::kMillisecond);

}  // namespace
