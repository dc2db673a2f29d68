// Software rendering of a full 768 × 1024 frame: 40 overlapping sprites, half
// of them full-screen, drawn through the scene graph and, for comparison, the
// same draw list copied straight with SDL. The scene graph should add under 20 %.
//
//   bench_render --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"

namespace {
using namespace engine;

constexpr int kWidth = 768, kHeight = 1024;
constexpr int kSprites = 40;

// A picture as PNG bytes: a soft diagonal gradient with a see-through border.
std::vector<std::uint8_t> pngPicture(int width, int height, Uint8 hue) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool border = x < 8 || y < 8 || x >= width - 8 || y >= height - 8;
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = SDL_MapRGBA(
                surface->format, hue, Uint8(x * 255 / width), Uint8(y * 255 / height), border ? 0 : 230);
        }
    std::vector<std::uint8_t> bytes(std::size_t(width) * height * 4 + 65536);
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    IMG_SavePNG_RW(surface, stream, 0);
    bytes.resize(std::size_t(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return bytes;
}

struct Placement {
    int texture;  // 0..3 full-screen pictures, 4..7 small ones
    float x, y;   // centre, design space
    std::uint8_t opacity;
};

std::vector<Placement> drawList() {
    std::vector<Placement> list;
    for (int i = 0; i < kSprites; ++i) {
        const bool full = i % 2 == 0;
        list.push_back({(full ? 0 : 4) + i % 4, full ? kWidth / 2.0f + (i % 5) * 6 : 60.0f + (i * 97) % 640,
                        full ? kHeight / 2.0f - (i % 3) * 6 : 80.0f + (i * 151) % 860, std::uint8_t(i % 3 ? 255 : 160)});
    }
    return list;
}

// The eight pictures, decoded once, shared by both ways of drawing.
struct Pictures {
    Pictures() {
        for (int i = 0; i < 8; ++i) {
            const bool full = i < 4;
            textures.emplace_back(Texture2D::createWithPngData(
                pngPicture(full ? kWidth : 200, full ? kHeight : 160, Uint8(40 * i)), "picture" + std::to_string(i)));
        }
    }
    std::vector<RefPtr<Texture2D>> textures;
};

void setUpDirector() {
    Director::getInstance()->reset();
    GLView* view = GLView::createWithFrameSize("bench", Size(kWidth, kHeight));
    view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::EXACT_FIT);
    Director::getInstance()->setOpenGLView(view);
}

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
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Placement& p : list) {
            SDL_Texture* texture = textures[std::size_t(p.texture)];
            int w = 0, h = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
            const SDL_FRect to{p.x - w / 2.0f, kHeight - p.y - h / 2.0f, float(w), float(h)};
            SDL_SetTextureAlphaMod(texture, p.opacity);
            SDL_RenderCopyF(sdl, texture, nullptr, &to);
        }
        SDL_RenderFlush(sdl);
        benchmark::DoNotOptimize(target->pixels);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_DirectSdlFrame)->Unit(benchmark::kMillisecond);

}  // namespace
