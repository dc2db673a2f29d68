/*
 * Opens an SDL window with a drawing path attached, and feeds the engine's view from an event
 * source. A successful open holds one reference on SDL's video subsystem, which the destructor
 * gives back, so each window balances its own start. A frame loop calls handleEvents, which drains
 * the pending input, and then show, which passes the scene to the drawing path. Mouse and back
 * keys go to the view the Director holds at that moment, while the banner and pause keys go to the
 * caller's callbacks.
 */
#include "host/desktop/DesktopWindow.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "host/desktop/DrawingPath.h"
#include "host/runner/EventSource.h"

namespace desktop {
namespace {

constexpr int kDesignWidth = 768;
constexpr int kDesignHeight = 1024;
constexpr int kBackKey = 6;

bool isRealDriver(const char* driver) {
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// 768 × 1024, shrunk (never grown) to the usable part of the first screen.
void fittedSize(int& width, int& height) {
    // Preset to the design size, so a failed query leaves the scale at 1. With a usable area of
    // 1366 × 728 the height decides: 728 / 1024 gives about 0.711, and the window becomes 546 ×
    // 728.
    SDL_Rect usable{0, 0, kDesignWidth, kDesignHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const double scale = std::min({1.0, usable.w / double(kDesignWidth), usable.h / double(kDesignHeight)});
    width = std::max(1, static_cast<int>(std::floor(kDesignWidth * scale)));
    height = std::max(1, static_cast<int>(std::floor(kDesignHeight * scale)));
}

engine::GLView* view() { return engine::Director::getInstance()->getOpenGLView(); }

engine::Vec2 pixel(int x, int y) { return engine::Vec2(static_cast<float>(x), static_cast<float>(y)); }

}  // namespace

bool DesktopWindow::displayAvailable() {
    // The environment is looked at first, so without either variable SDL's video is not started at
    // all.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool real = isRealDriver(SDL_GetCurrentVideoDriver());
    // SDL counts subsystem starts, so this undoes only the start above and leaves a window that is
    // already open running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(int width, int height, runner::RendererKind renderer,
                                                   bool rendererNamed, std::string& error,
                                                   std::shared_ptr<runner::EventSource> events) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError();
        return nullptr;
    }
    // One missing dimension is enough to replace both.
    if (width <= 0 || height <= 0) fittedSize(width, height);
    SDL_Window* window = SDL_CreateWindow("picturebook", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_SHOWN | DrawingPath::windowFlags(renderer));
    auto drawing = window ? std::make_unique<DrawingPath>(renderer, window, rendererNamed) : nullptr;
    if (!drawing || !drawing->canShowWindow()) {
        // The drawing path goes before the window it draws into, and the video subsystem last, as
        // in the destructor.
        drawing.reset();
        error = std::string("cannot open a window: ") + SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!events) events = std::make_shared<runner::SdlEventSource>();
    return std::unique_ptr<DesktopWindow>(
        new DesktopWindow(window, std::move(drawing), width, height, std::move(events)));
}

DesktopWindow::DesktopWindow(SDL_Window* window, std::unique_ptr<DrawingPath> drawing, int width, int height,
                             std::shared_ptr<runner::EventSource> events)
    : window_(window), drawing_(std::move(drawing)), events_(std::move(events)), width_(width), height_(height) {}

DesktopWindow::~DesktopWindow() {
    // Reset by hand because members are destroyed only after this body, when the window would
    // already be gone and the GL context or renderer still tied to it.
    drawing_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::handleEvents(const Keys& keys) {
    SDL_Event event;
    while (events_->poll(event)) handle(event, keys);
    // Nothing sets closed_ back, so once a quit event has arrived every later call returns false
    // too. Events queued behind the quit are still delivered.
    return !closed_;
}

void DesktopWindow::handle(const SDL_Event& event, const Keys& keys) {
    switch (event.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                view()->handleTouchBegan(0, pixel(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is dropped, since a finger that is not down
            // cannot move.
            if (event.motion.state & SDL_BUTTON_LMASK)
                view()->handleTouchMoved(0, pixel(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                view()->handleTouchEnded(0, pixel(event.button.x, event.button.y));
            break;
        // Back is sent on release, so holding the key down sends it once.
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                event.key.keysym.sym == SDLK_AC_BACK)
                view()->handleKeyReleased(kBackKey);
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is skipped, so a held B or P calls its callback once per press.
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_b && keys.banner) keys.banner();
            if (event.key.keysym.sym == SDLK_p && keys.pause) keys.pause();
            break;
        default: break;
    }
}

void DesktopWindow::show(engine::Scene* scene) { drawing_->show(scene); }

}  // namespace desktop
