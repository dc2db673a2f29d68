#include "host/web/WebHost.h"

#include <SDL.h>
#include <algorithm>
#include <emscripten/html5.h>
#include <filesystem>
#include <iostream>

#include "BookModule.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionRoundFade.h"
#include "engine/render/GlesOffscreen.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/PictureFile.h"
#include "engine/store/UserDefault.h"
#include "host/runner/RunnerServices.h"
#include "host/runner/SceneTrace.h"
#include "host/runner/ScriptInput.h"
#include "host/runner/ScriptParser.h"
#include "host/runner/ScriptStepper.h"
#include "host/runner/StartScreen.h"
#include "host/web/PageBridge.h"
#include "host/web/ShotComparison.h"

namespace web {
namespace {
using namespace engine;
constexpr const char* kTag = "WebHost";
constexpr double kFrame = 1.0 / 60;
constexpr double kFrameMs = 1000.0 / 60;
constexpr float kDesignWidth = 768, kDesignHeight = 1024;
// A live page that was held up (a slow frame, a busy tab) catches up by at most this many frames.
constexpr double kMostFramesOwed = 3;
// A script's slice of wall time per animation frame: the page stays responsive and the canvas
// shows the run going; how many frames fit changes nothing in what they do.
constexpr double kScriptSliceMs = 40;
const char* const kShotFolder = "/shots";

Director* director() { return Director::getInstance(); }

}  // namespace

WebHost::WebHost(runner::RunnerOptions options, PageOptions page)
    : options_(std::move(options)),
      page_(std::move(page)),
      callbacks_{book::ScaleMyView, book::isAdColonyAdAvailable, book::AdColonyVideoShown, book::saveShareCallback},
      trace_([] { return director()->getTotalTime(); }) {}

WebHost::~WebHost() {
    director()->reset();
    AutoreleasePool::instance().drain();
    app_.reset();
    UserDefault::getInstance()->setFlushObserver(nullptr);
    services_.reset();
    RenderTexture::setCanvasFactory(nullptr);
    shotCanvas_.reset();
    gles_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

bool WebHost::start(std::string& reason) {
    std::vector<runner::ScriptCommand> commands;
    if (!options_.script.empty()) {
        runner::ScriptParser::Result parsed = runner::ScriptParser::parseFile(options_.script);
        if (!parsed.ok()) {
            reason = parsed.errors.front();
            return false;
        }
        commands = std::move(parsed.commands);
    }
    if (!options_.trace.empty() && !trace_.open(options_.trace, std::cout, reason)) return false;
    if (!openWindow(reason)) return false;
    // A script plays as the headless runner does: its sound is recorded, not played.
    services_ = std::make_unique<runner::RunnerServices>(options_, options_.script.empty(), trace_, std::cerr);
    UserDefault::getInstance()->setFlushObserver(page::storeFlushed);
    if (!options_.script.empty()) playScript(std::move(commands));
    launch();
    if (!app_) {
        reason = "the module made no application object";
        return false;
    }
    page::setStatus(page::State::Running, script_ ? "playing " + options_.script : "playing");
    return true;
}

void WebHost::playScript(std::vector<runner::ScriptCommand> commands) {
    auto deliverTraced = [this](const std::string& name, const std::vector<std::string>& args) {
        trace_.write(trace_.event("callback").text("name", name).texts("args", args));
        callbacks_.deliver(name, args);
    };
    script_ = std::make_unique<runner::ScriptStepper>(
        std::move(commands), runner::ScriptStepper::Actions{
                                 [this, deliverTraced](const runner::ScriptCommand& command) {
                                     runner::ScriptInput::apply(command, *app_, deliverTraced);
                                 },
                                 [this](const std::string& name) { return shot(name); }, [this] { engineFrame(); }});
}

bool WebHost::openWindow(std::string& reason) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        reason = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as fingers, once
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    const int width = options_.width > 0 ? options_.width : int(kDesignWidth);
    const int height = options_.height > 0 ? options_.height : int(kDesignHeight);
    window_ = SDL_CreateWindow("picturebook", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_ || !(context_ = SDL_GL_CreateContext(window_))) {
        reason = std::string("cannot make a WebGL context: ") + SDL_GetError();
        return false;
    }
    if (!(gles_ = GlesRenderer::create())) {
        reason = "the WebGL context cannot draw";
        return false;
    }
    RenderTexture::setCanvasFactory(
        [this](int w, int h) -> std::unique_ptr<OffscreenCanvas> { return GlesOffscreen::create(gles_, w, h); });
    // Handled (true), so the browser gives the context back: the renderer then makes every
    // object again from what the engine keeps.
    emscripten_set_webglcontextlost_callback("#canvas", this, false, [](int, const void*, void* host) -> EM_BOOL {
        static_cast<WebHost*>(host)->contextLost();
        return EM_TRUE;
    });
    emscripten_set_webglcontextrestored_callback("#canvas", this, false, [](int, const void*, void* host) -> EM_BOOL {
        static_cast<WebHost*>(host)->contextRestored();
        return EM_TRUE;
    });
    return true;
}

void WebHost::contextLost() {
    if (contextLost_) return;
    contextLost_ = true;
    gles_->contextLost();
    logTagged(LogLevel::Info, kTag, "the WebGL context is lost; drawing waits for it");
}

void WebHost::contextRestored() {
    contextLost_ = false;
    logTagged(LogLevel::Info, kTag, "the WebGL context is back");
    page::mark("context restored");
}

void WebHost::launch() {
    director()->reset();
    app_.reset(book::nativeInit());
    if (!app_) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    GLView* view = GLView::createWithFrameSize("picturebook", Size(float(width), float(height)));
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::EXACT_FIT);
    director()->setOpenGLView(view);
    director()->setSceneObserver([this](Scene* scene) {
        if (runner::traceScene(trace_, scene) == "Mainscreen") page::mark("home");
    });
    app_->setCurrentLanguageCode(options_.lang);
    app_->applicationDidFinishLaunching();
    // A live book turns its first page without waiting for the fade's mask, as a window does.
    if (!script_) TransitionRoundFade::preloadMask();
    if (std::string reason; !options_.start.empty() && !runner::StartScreen::open(options_.start, reason))
        logWarning(kTag, "%s", reason.c_str());
}

void WebHost::animationFrame() {
    const double started = page::now();
    handleEvents();
    if (script_)
        scriptFrames();
    else
        liveFrame();
    if (drawn_) page::frameDone(page::now() - started, runner::screenName(director()->getRunningScene()));
}

void WebHost::liveFrame() {
    const double now = page::now();
    framesOwed_ = lastFrameMs_ == 0 ? 1 : std::min(kMostFramesOwed, framesOwed_ + (now - lastFrameMs_) / kFrameMs);
    lastFrameMs_ = now;
    drawn_ = false;
    if (framesOwed_ < 1) return;
    for (; framesOwed_ >= 1; framesOwed_ -= 1) engineFrame();
    draw();
}

void WebHost::scriptFrames() {
    drawn_ = false;
    if (contextLost_ || script_->state() != runner::ScriptStepper::State::Running) return;
    const double started = page::now();
    do {
        if (script_->step() != runner::ScriptStepper::State::Running) break;
    } while (!page_.live && !contextLost_ && page::now() - started < kScriptSliceMs);
    draw();
    if (script_->state() != runner::ScriptStepper::State::Running) finishScript();
}

void WebHost::finishScript() {
    if (script_->state() == runner::ScriptStepper::State::Failed) {
        page::setStatus(page::State::Fail, script_->failure());
        return;
    }
    UserDefault::getInstance()->flush();
    if (page_.expectedUrl.empty()) {
        page::setStatus(page::State::Pass, "the script ran to its end");
        return;
    }
    page::setStatus(page::State::Running, "comparing the shots");
    page::fetchExpectedShots(shots_, page_.expectedUrl, "/expected");
}

namespace {
// A shot as the engine decodes it, in an SDL surface over `pixels` for the comparison; null
// when it cannot be read.
SDL_Surface* loadShot(const std::string& path, std::unique_ptr<PixelImage>& pixels) {
    std::string error;
    pixels = PictureFile::decodeRgba(path, {}, error);
    return pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels->pixels, pixels->w, pixels->h, 32, pixels->pitch,
                                                       SDL_PIXELFORMAT_RGBA32)
                  : nullptr;
}
}  // namespace

void WebHost::compareShots(const std::string& folder) {
    std::string report;
    bool agree = !shots_.empty();
    if (shots_.empty()) report = "the script took no shot; ";
    for (const std::string& name : shots_) {
        const std::string file = name + ".png";
        std::unique_ptr<PixelImage> expectedPixels, actualPixels;
        SDL_Surface* expected = loadShot(folder + "/" + file, expectedPixels);
        SDL_Surface* actual = loadShot(std::string(kShotFolder) + "/" + file, actualPixels);
        const ShotComparison::Result result =
            expected && actual ? ShotComparison::compare(actual, expected, ShotComparison::kParity)
                               : ShotComparison::Result{false, expected ? "not taken" : "no expected shot"};
        if (!result.agree) agree = false;
        report += name + ": " + result.text + "; ";
        if (expected) SDL_FreeSurface(expected);
        if (actual) SDL_FreeSurface(actual);
    }
    page::setStatus(agree ? page::State::Pass : page::State::Fail, report);
}

void WebHost::engineFrame() {
    director()->mainLoop(kFrame);
    AudioEngine::getInstance()->update();
}

void WebHost::draw() {
    if (contextLost_) return;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    gles_->setTarget(nullptr);
    gles_->setViewportSize(width, height);
    gles_->setDesignSize(Size(kDesignWidth, kDesignHeight));
    gles_->render(director()->getRunningScene());
    SDL_GL_SwapWindow(window_);
    drawn_ = true;
    page::mark("first frame");
}

bool WebHost::shot(const std::string& name) {
    if (!shotCanvas_) shotCanvas_ = GlesOffscreen::create(gles_, int(kDesignWidth), int(kDesignHeight));
    if (!shotCanvas_) return false;
    shotCanvas_->setDesignSize(Size(kDesignWidth, kDesignHeight));
    shotCanvas_->clear(Color4B{0, 0, 0, 255});
    shotCanvas_->drawNode(director()->getRunningScene());
    std::error_code ignored;
    std::filesystem::create_directories(kShotFolder, ignored);
    std::string error;
    if (!PngFile::save(shotCanvas_->readPixels(), std::string(kShotFolder) + "/" + name + ".png", false, error)) {
        logWarning(kTag, "cannot keep the shot '%s': %s", name.c_str(), error.c_str());
        return false;
    }
    shots_.push_back(name);
    trace_.write(trace_.event("shot").text("file", name + ".png"));
    if (name == page_.loseContextAfter) {
        contextLost();  // now, not at the browser's later event: the next frames must wait
        page::loseContext();
    }
    return true;
}

void WebHost::handleEvents() {
    SDL_Event event;
    // A script is the only input while it runs; the queue is still emptied.
    while (SDL_PollEvent(&event))
        if (!script_) handle(event);
}

void WebHost::handle(const SDL_Event& event) {
    GLView* view = director()->getOpenGLView();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                view->handleTouchBegan(0, mousePoint(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK)
                view->handleTouchMoved(0, mousePoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                view->handleTouchEnded(0, mousePoint(event.button.x, event.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: touch(int(event.type), int(event.tfinger.fingerId), event.tfinger.x, event.tfinger.y); break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                event.key.keysym.sym == SDLK_AC_BACK)
                view->handleKeyReleased(runner::ScriptInput::kBackKey);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_HIDDEN) app_->applicationDidEnterBackground();
            if (event.window.event == SDL_WINDOWEVENT_SHOWN) {
                app_->applicationWillEnterForeground();
                lastFrameMs_ = 0;  // the time away is not owed
            }
            break;
        default: break;
    }
}

// SDL gives a pointer's place as a fraction of the canvas element's box (the mouse's scaled to
// the window's size). The browser draws the canvas' picture into the largest box of its aspect
// that fits the element, centred: the same box when the page lays it out, a letterboxed one
// when the canvas is fullscreen. The place is mapped through that drawn box to the book's frame.
Vec2 WebHost::framePoint(double x, double y) const {
    double cssWidth = 0, cssHeight = 0;
    int pictureWidth = 0, pictureHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    emscripten_get_canvas_element_size("#canvas", &pictureWidth, &pictureHeight);
    const Size frame = director()->getOpenGLView()->getFrameSize();
    if (cssWidth <= 0 || cssHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return Vec2(float(x * frame.width), float(y * frame.height));
    const double scale = std::min(cssWidth / pictureWidth, cssHeight / pictureHeight);
    const double boxWidth = pictureWidth * scale, boxHeight = pictureHeight * scale;
    const double left = (cssWidth - boxWidth) / 2, top = (cssHeight - boxHeight) / 2;
    return Vec2(float((x * cssWidth - left) / boxWidth * frame.width),
                float((y * cssHeight - top) / boxHeight * frame.height));
}

Vec2 WebHost::mousePoint(int x, int y) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return framePoint(double(x) / std::max(width, 1), double(y) / std::max(height, 1));
}

// The engine's finger ids are small and start after the mouse's 0, as a device numbers its
// pointers.
void WebHost::touch(int type, int finger, float x, float y) {
    GLView* view = director()->getOpenGLView();
    const Vec2 pixel = framePoint(x, y);
    if (type == SDL_FINGERDOWN) {
        int id = 1;
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
        fingers_[finger] = id;
        view->handleTouchBegan(id, pixel);
        return;
    }
    const auto known = fingers_.find(finger);
    if (known == fingers_.end()) return;
    if (type == SDL_FINGERMOTION) {
        view->handleTouchMoved(known->second, pixel);
        return;
    }
    view->handleTouchEnded(known->second, pixel);
    fingers_.erase(known);
}

void WebHost::back() {
    if (!script_) director()->getOpenGLView()->handleKeyReleased(runner::ScriptInput::kBackKey);
}

void WebHost::resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    SDL_SetWindowSize(window_, width, height);
    director()->getOpenGLView()->setFrameSize(float(width), float(height));
}

}  // namespace web
