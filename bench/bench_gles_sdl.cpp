// The project's GLES 2 renderer against SDL2's own "opengles2" renderer on the render
// benchmark's draw list (bench/BenchDrawList.h): the same pictures, order and opacity, drawn
// into a 768 × 1024 render-target texture on each side, each frame ended with glFinish. The two
// sides draw in turn in one run, frame by frame (which side goes first alternates), so a change
// of the machine's load falls on both alike. Counters: each side's median frame in
// milliseconds, `ratio` (the median of each round's GLES time over SDL's time: at most 0.9 is
// the goal), the same for the process's CPU time during each frame (`gles_cpu_ms`, `sdl_cpu_ms`,
// `cpu_ratio`: llvmpipe's threads work while a frame is drawn), and `differing_pixels` (a frame
// of each side read back once and compared: the same pixels are drawn, so anything but 0 is a
// fault in the comparison).
//
//   bench_gles_sdl --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// Both sides draw with Mesa's llvmpipe on the CPU, each context with its own rasteriser threads.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BenchDrawList.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/render/GlesHeadlessContext.h"
#include "engine/render/GlesOffscreen.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SdlPixels.h"
#include "engine/render/detail/PictureFile.h"

namespace {
using namespace engine;
using namespace bench;
using Clock = std::chrono::steady_clock;

// The process's CPU time in milliseconds: every thread's, llvmpipe's rasterisers too.
double processCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct FrameTime {
    double wall, cpu;  // milliseconds
};

template <typename Draw>
FrameTime timed(Draw draw) {
    const Clock::time_point start = Clock::now();
    const double cpuStart = processCpuMilliseconds();
    draw();
    return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
            processCpuMilliseconds() - cpuStart};
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// SDL's renderer in a hidden window of SDL's offscreen video driver (EGL, no display), drawing
// into a target texture as a game would draw its frame before showing it.
class SdlSide {
public:
    SdlSide(const Pictures& pictures, const std::vector<Placement>& list) : list_(list) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return;
        }
        window_ = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        renderer_ =
            window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
        SDL_RendererInfo info{};
        if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || std::string(info.name) != "opengles2") {
            error_ = std::string("no SDL opengles2 renderer: ") + SDL_GetError();
            return;
        }
        context_ = SDL_GL_GetCurrentContext();
        finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
        for (const auto& texture : pictures.textures) {
            const std::unique_ptr<PixelImage> picture = PictureFile::decodeRgba(*texture);
            SDL_Surface* surface = picture ? SdlPixels::wrap(*picture) : nullptr;
            textures_.push_back(surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr);
            if (surface) SDL_FreeSurface(surface);
        }
        const bool made = std::all_of(textures_.begin(), textures_.end(), [](SDL_Texture* t) { return t; });
        if (!context_ || !finish_ || !target_ || !made) error_ = std::string("cannot set up SDL: ") + SDL_GetError();
        for (SDL_Texture* texture : textures_)
            if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    ~SdlSide() {
        if (context_) makeCurrent();  // SDL deletes its textures in whatever context is current
        for (SDL_Texture* texture : textures_)
            if (texture) SDL_DestroyTexture(texture);
        if (target_) SDL_DestroyTexture(target_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    const std::string& error() const { return error_; }

    void makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }
    // SDL only switches contexts when it thinks another one is current.
    void release() { SDL_GL_MakeCurrent(window_, nullptr); }

    void frame() {
        SDL_SetRenderTarget(renderer_, target_);
        drawWithSdl(renderer_, textures_, list_);
        finish_();
    }

    // The target's pixels, top row first: SDL 2.26's opengles2 renderer reads a target's rows as GL
    // holds them, bottom row first.
    SDL_Surface* readPixels() {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetRenderTarget(renderer_, target_);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
        std::vector<Uint8> row(std::size_t(surface->pitch));
        auto* pixels = static_cast<Uint8*>(surface->pixels);
        for (int top = 0, bottom = kHeight - 1; top < bottom; ++top, --bottom) {
            std::memcpy(row.data(), pixels + top * surface->pitch, row.size());
            std::memcpy(pixels + top * surface->pitch, pixels + bottom * surface->pitch, row.size());
            std::memcpy(pixels + bottom * surface->pitch, row.data(), row.size());
        }
        return surface;
    }

private:
    std::vector<Placement> list_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_GLContext context_ = nullptr;
    void (*finish_)() = nullptr;
    SDL_Texture* target_ = nullptr;
    std::vector<SDL_Texture*> textures_;
};

// The project's renderer in a headless context of its own, drawing the list as a scene of sprites.
class GlesSide {
public:
    GlesSide(const Pictures& pictures, int sprites) {
        context_ = GlesHeadlessContext::create(error_);
        if (!context_) return;
        renderer_ = GlesRenderer::create();
        canvas_ = GlesOffscreen::create(renderer_, kWidth, kHeight);
        if (!canvas_) {
            error_ = "cannot make the GLES renderer's target";
            return;
        }
        scene_ = Scene::create();
        for (const Placement& p : drawList(sprites)) {
            Sprite* sprite = Sprite::createWithTexture(pictures.textures[std::size_t(p.texture)].get());
            sprite->setPosition(p.x, p.y);
            sprite->setOpacity(p.opacity);
            scene_->addChild(sprite);
        }
        AutoreleasePool::instance().drain();
    }
    ~GlesSide() {
        if (context_) context_->makeCurrent();
        scene_.reset();
        canvas_.reset();
        renderer_.reset();
        AutoreleasePool::instance().drain();
    }
    const std::string& error() const { return error_; }

    void makeCurrent() { context_->makeCurrent(); }

    void frame() {
        canvas_->clear(Color4B{0, 0, 0, 255});
        canvas_->drawNode(scene_.get());
        glFinish();
    }

    // A surface over the canvas's own texels (the caller frees the surface, not the texels).
    SDL_Surface* readPixels() { return SdlPixels::wrap(*canvas_->readPixels()); }
    int drawCalls() const { return renderer_->getDrawCalls(); }

private:
    std::string error_;
    std::unique_ptr<GlesHeadlessContext> context_;
    std::shared_ptr<GlesRenderer> renderer_;
    std::unique_ptr<GlesOffscreen> canvas_;
    RefPtr<Scene> scene_;
};

int differingPixels(SDL_Surface* a, SDL_Surface* b) {
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        const auto* rowA = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rowB = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < kWidth; ++x) differing += rowA[x] != rowB[x];
    }
    return differing;
}

void BM_GlesAgainstSdl(benchmark::State& state) {
    const int sprites = int(state.range(0));
    setUpDirector();
    Pictures pictures;
    GlesSide gles(pictures, sprites);
    SdlSide sdl(pictures, drawList(sprites));
    if (!gles.error().empty() || !sdl.error().empty()) {
        state.SkipWithError((gles.error() + sdl.error()).c_str());
        return;
    }
    auto glesFrame = [&] {
        sdl.release();
        gles.makeCurrent();
        return timed([&] { gles.frame(); });
    };
    auto sdlFrame = [&] {
        sdl.makeCurrent();
        return timed([&] { sdl.frame(); });
    };
    glesFrame();  // the pictures go up
    sdlFrame();
    gles.makeCurrent();
    SDL_Surface* ours = gles.readPixels();
    sdl.makeCurrent();
    SDL_Surface* theirs = sdl.readPixels();
    state.counters["differing_pixels"] = differingPixels(ours, theirs);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);

    std::vector<double> glesTimes, sdlTimes, ratios, glesCpu, sdlCpu, cpuRatios;
    bool glesFirst = true;
    for (auto _ : state) {
        FrameTime ours{}, theirs{};
        if (glesFirst) {
            ours = glesFrame();
            theirs = sdlFrame();
        } else {
            theirs = sdlFrame();
            ours = glesFrame();
        }
        glesFirst = !glesFirst;
        glesTimes.push_back(ours.wall);
        sdlTimes.push_back(theirs.wall);
        ratios.push_back(ours.wall / theirs.wall);
        glesCpu.push_back(ours.cpu);
        sdlCpu.push_back(theirs.cpu);
        cpuRatios.push_back(ours.cpu / theirs.cpu);
    }
    sdl.release();
    gles.makeCurrent();
    state.counters["gles_ms"] = median(glesTimes);
    state.counters["sdl_ms"] = median(sdlTimes);
    state.counters["ratio"] = median(ratios);
    state.counters["gles_cpu_ms"] = median(glesCpu);
    state.counters["sdl_cpu_ms"] = median(sdlCpu);
    state.counters["cpu_ratio"] = median(cpuRatios);
    state.counters["gles_draw_calls"] = gles.drawCalls();
}
BENCHMARK(BM_GlesAgainstSdl)->Arg(40)->Arg(240)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
