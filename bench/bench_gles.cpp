// One 768 × 1024 frame of the render benchmark's draw list (full-screen pictures
// with alpha and small ones, every other sprite a different picture), drawn
// headless three ways: the project's GLES 2 renderer (batched, one streamed
// vertex buffer), the project's SDL software renderer, and a plain GLES 2 peer
// written here as a hand-made loop would draw it (one draw call per sprite, no
// batching). GL frames end with glFinish, so the time is the drawing's, not
// the queueing's. Counters: draw calls per frame. Then the book itself: one
// full frame (a step of 1/60 s and the drawing) of each screen at the moment
// the tour takes its shot, through GLES (with and without trimming pictures'
// see-through margins), through the software renderer, and through SDL's own GL
// drivers (what a window gets without the GLES renderer); their CPU time is the
// whole process's (llvmpipe's threads too): CPU over real time is the cores a
// frame keeps busy. A headless screenshot of each screen through GLES (drawing
// and reading back, no PNG encoding). The tour's page changes frame by frame
// are bench_turns'.
//
//   bench_gles --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchDrawList.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/render/GlesHeadlessContext.h"
#include "engine/render/GlesOffscreen.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareOffscreen.h"
#include "engine/render/detail/GlesObjectLedger.h"
#include "engine/render/detail/GlesTexture.h"
#include "engine/render/detail/PictureFile.h"
#include "parity/TourPlayer.h"
#include "support/TempFolder.h"

namespace {
using namespace engine;

using namespace bench;

RefPtr<Scene> sceneOf(const Pictures& pictures, int sprites) {
    RefPtr<Scene> scene = Scene::create();
    for (const Placement& p : drawList(sprites)) {
        Sprite* sprite = Sprite::createWithTexture(pictures.textures[std::size_t(p.texture)].get());
        sprite->setPosition(p.x, p.y);
        sprite->setOpacity(p.opacity);
        scene->addChild(sprite);
    }
    AutoreleasePool::instance().drain();
    return scene;
}

std::unique_ptr<GlesHeadlessContext> headlessContext(benchmark::State& state) {
    std::string error;
    auto context = GlesHeadlessContext::create(error);
    if (!context) state.SkipWithError(("no GLES context: " + error).c_str());
    return context;
}

void BM_GlesRenderer(benchmark::State& state) {
    auto context = headlessContext(state);
    if (!context) return;
    setUpDirector();
    {
        Pictures pictures;
        std::shared_ptr<GlesRenderer> renderer = GlesRenderer::create();
        auto picture = GlesOffscreen::create(renderer, kWidth, kHeight);
        RefPtr<Scene> scene = sceneOf(pictures, int(state.range(0)));
        picture->clear(Color4B{0, 0, 0, 255});
        picture->drawNode(scene.get());  // uploads the pictures
        glFinish();
        for (auto _ : state) {
            picture->clear(Color4B{0, 0, 0, 255});
            picture->drawNode(scene.get());
            glFinish();
        }
        state.counters["draw_calls"] = renderer->getDrawCalls();
        scene.reset();
        AutoreleasePool::instance().drain();
    }
}
BENCHMARK(BM_GlesRenderer)->Arg(40)->Arg(240)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SoftwareRenderer(benchmark::State& state) {
    setUpDirector();
    Pictures pictures;
    auto picture = SoftwareOffscreen::create(kWidth, kHeight);
    RefPtr<Scene> scene = sceneOf(pictures, int(state.range(0)));
    picture->clear(Color4B{0, 0, 0, 255});
    picture->drawNode(scene.get());  // decodes the pictures
    for (auto _ : state) {
        picture->clear(Color4B{0, 0, 0, 255});
        picture->drawNode(scene.get());
        benchmark::DoNotOptimize(picture->readPixels()->pixels);
    }
    state.counters["draw_calls"] = double(drawList(int(state.range(0))).size());
    scene.reset();
    AutoreleasePool::instance().drain();
}
BENCHMARK(BM_SoftwareRenderer)->Arg(40)->Arg(240)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the plain peer ----------------------------------------------------------------

constexpr const char* kPeerVertex = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
varying vec2 v_uv;
void main() { gl_Position = vec4(a_position, 0.0, 1.0); v_uv = a_uv; }
)";
constexpr const char* kPeerFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alpha;
varying vec2 v_uv;
void main() { vec4 c = texture2D(u_texture, v_uv); gl_FragColor = vec4(c.rgb, c.a * u_alpha); }
)";

GLuint peerShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// A framebuffer, a program, a texture per picture and one small vertex buffer rewritten per sprite.
struct Peer {
    Peer(const Pictures& pictures) {
        program = glCreateProgram();
        const GLuint vertex = peerShader(GL_VERTEX_SHADER, kPeerVertex);
        const GLuint fragment = peerShader(GL_FRAGMENT_SHADER, kPeerFragment);
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glBindAttribLocation(program, 0, "a_position");
        glBindAttribLocation(program, 1, "a_uv");
        glLinkProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        alpha = glGetUniformLocation(program, "u_alpha");
        for (const auto& texture : pictures.textures) {
            const std::unique_ptr<PixelImage> picture = PictureFile::decodeRgba(*texture);
            textures.push_back(GlesTexture::upload(*picture, texture->getPath().c_str(), ledger));
            sizes.push_back({float(picture->w), float(picture->h)});
        }
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glGenBuffers(1, &buffer);
    }
    ~Peer() {
        for (GLuint texture : textures) GlesTexture::destroy(texture, ledger);
        glDeleteTextures(1, &colour);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteBuffers(1, &buffer);
        glDeleteProgram(program);
    }
    void frame(const std::vector<Placement>& list) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
        for (const Placement& p : list) {
            const Size size = sizes[std::size_t(p.texture)];
            const float left = (p.x - size.width / 2) / kWidth * 2 - 1, right = (p.x + size.width / 2) / kWidth * 2 - 1;
            const float bottom = (p.y - size.height / 2) / kHeight * 2 - 1;
            const float top = (p.y + size.height / 2) / kHeight * 2 - 1;
            const float quad[16] = {left, bottom, 0, 1, right, bottom, 1, 1, right, top, 1, 0, left, top, 0, 0};
            glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
            glBindTexture(GL_TEXTURE_2D, textures[std::size_t(p.texture)]);
            glUniform1f(alpha, p.opacity / 255.0f);
            glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        }
    }
    GlesObjectLedger ledger;  // its pictures only, for the uploader it shares with the renderer
    GLuint program = 0, framebuffer = 0, colour = 0, buffer = 0;
    GLint alpha = -1;
    std::vector<GLuint> textures;
    std::vector<Size> sizes;
};

void BM_PlainGlesPeer(benchmark::State& state) {
    auto context = headlessContext(state);
    if (!context) return;
    Pictures pictures;
    const std::vector<Placement> list = drawList(int(state.range(0)));
    {
        Peer peer(pictures);
        peer.frame(list);
        glFinish();
        for (auto _ : state) {
            peer.frame(list);
            glFinish();
        }
    }
    state.counters["draw_calls"] = double(list.size());
}
BENCHMARK(BM_PlainGlesPeer)->Arg(40)->Arg(240)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the book's screens ---------------------------------------------------------------

const char* const kScreens[] = {"02_home",  "04_page0", "05_page1", "06_page2", "07_page3",
                                "08_page4", "09_page5", "10_page6", "11_page7"};

using parity::TourPlayer;

void screenFrames(benchmark::State& state, OffscreenCanvas& canvas, TourPlayer& player, const GlesRenderer* gles) {
    canvas.clear(Color4B{0, 0, 0, 255});
    canvas.drawNode(player.scene());  // the screen's pictures come in
    for (auto _ : state) {
        player.frames(1);
        canvas.clear(Color4B{0, 0, 0, 255});
        canvas.drawNode(player.scene());
        if (gles)
            glFinish();
        else
            benchmark::DoNotOptimize(canvas.readPixels()->pixels);
    }
    if (gles) state.counters["draw_calls"] = gles->getDrawCalls();
}

std::string dataFolder() {
    static const TempFolder folder("bench-gles-data");
    return folder.path();
}

void BM_ScreenFrame(benchmark::State& state) {
    const std::string shot = kScreens[state.range(0)];
    // 1: GLES, 2: GLES drawing whole quads (no trimming of see-through margins), 0: software.
    const bool useGles = state.range(1) != 0;
    const bool trim = state.range(1) == 1;
    state.SetLabel(shot + (useGles ? trim ? " gles" : " gles untrimmed" : " software"));
    std::unique_ptr<GlesHeadlessContext> context = useGles ? headlessContext(state) : nullptr;
    if (useGles && !context) return;
    {
        TourPlayer player(dataFolder());
        if (!player.playTo(shot)) {
            state.SkipWithError(("the tour has no shot " + shot).c_str());
            return;
        }
        if (useGles) {
            std::shared_ptr<GlesRenderer> renderer = GlesRenderer::create();
            renderer->setTrimming(trim);
            auto canvas = GlesOffscreen::create(renderer, kWidth, kHeight);
            screenFrames(state, *canvas, player, renderer.get());
        } else {
            auto canvas = SoftwareOffscreen::create(kWidth, kHeight);
            screenFrames(state, *canvas, player, nullptr);
        }
    }
}
BENCHMARK(BM_ScreenFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {1, 2, 0}})
    ->ArgNames({"screen", "gles"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The same frames through SDL2's own GL drivers, as a window gets them today: the project's SDL
// renderer over SDL's "opengles2" or "opengl" 2D renderer, in a window of SDL's offscreen video
// driver (EGL, no display). A frame ends with SDL's present and glFinish.
void BM_SdlGlScreenFrame(benchmark::State& state) {
    const std::string shot = kScreens[state.range(0)];
    const char* driver = state.range(1) == 0 ? "opengles2" : "opengl";
    state.SetLabel(shot + " SDL " + driver);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    std::unique_ptr<Renderer> renderer = window ? Renderer::createForWindow(window, driver) : nullptr;
    SDL_RendererInfo info{};
    if (renderer) SDL_GetRendererInfo(renderer->getSdlRenderer(), &info);
    auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    if (!renderer || !info.name || std::string(info.name) != driver || !finish) {
        state.SkipWithError((std::string("no SDL ") + driver + " renderer: " + SDL_GetError()).c_str());
    } else {
        TourPlayer player(dataFolder());
        if (!player.playTo(shot)) {
            state.SkipWithError(("the tour has no shot " + shot).c_str());
        } else {
            renderer->clear(Color4B{0, 0, 0, 255});
            renderer->drawNode(player.scene());  // the screen's pictures come in
            for (auto _ : state) {
                player.frames(1);
                renderer->clear(Color4B{0, 0, 0, 255});
                renderer->drawNode(player.scene());
                renderer->present();
                finish();
            }
        }
    }
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}
BENCHMARK(BM_SdlGlScreenFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {0, 1}})
    ->ArgNames({"screen", "sdl_gl"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---- headless screenshots --------------------------------------------------------------

// A screenshot as the headless runner takes one (drawing and reading the pixels back, no PNG
// encoding) through GLES, the renderer made before the tour starts as the runner makes it, so the
// loaders decode each page's pictures while the tour plays: first_shot_ms is the screen's first
// shot (its pictures uploaded then), the time per iteration a shot of a screen already up.
void BM_HeadlessShot(benchmark::State& state) {
    const std::string shot = kScreens[state.range(0)];
    state.SetLabel(shot);
    auto context = headlessContext(state);
    if (!context) return;
    std::shared_ptr<GlesRenderer> renderer = GlesRenderer::create();
    auto canvas = GlesOffscreen::create(renderer, kWidth, kHeight);
    TourPlayer player(dataFolder());
    if (!player.playTo(shot)) {
        state.SkipWithError(("the tour has no shot " + shot).c_str());
        return;
    }
    auto takeShot = [&] {
        canvas->clear(Color4B{0, 0, 0, 255});
        canvas->drawNode(player.scene());
        benchmark::DoNotOptimize(canvas->readPixels()->pixels);
    };
    const auto start = std::chrono::steady_clock::now();
    takeShot();
    state.counters["first_shot_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (auto _ : state) takeShot();
}
BENCHMARK(BM_HeadlessShot)->DenseRange(0, 8, 1)->ArgName("screen")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
