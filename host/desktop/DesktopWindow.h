#pragma once
#include <functional>
#include <memory>
#include <string>

#include "host/runner/RendererKind.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class Scene;
}  // namespace engine

namespace runner {
class EventSource;
}  // namespace runner

namespace desktop {

class DrawingPath;

// The book's window: shows the running scene and turns the mouse into one
// finger and the keyboard into the device's keys, delivered to the engine's
// view in window pixels as a device would.
class DesktopWindow {
public:
    struct Keys {
        std::function<void()> banner;  // B: the host makes room for a banner
        std::function<void()> pause;   // P: the app leaves the screen and comes back
    };

    // A real display (not SDL's offscreen or dummy driver) that SDL can open.
    static bool displayAvailable();
    // 0 × 0 asks for 768 × 1024 shrunk to fit the screen. Null, with the reason, on failure.
    // Input is read from `events` (null: SDL's queue).
    // `rendererNamed`: the renderer was asked for by name, and is kept where another would be faster.
    static std::unique_ptr<DesktopWindow> open(int width, int height, runner::RendererKind renderer, bool rendererNamed,
                                               std::string& error,
                                               std::shared_ptr<runner::EventSource> events = nullptr);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Delivers pending input; false once the window has been closed.
    bool handleEvents(const Keys& keys);
    void show(engine::Scene* scene);
    // What draws the window, its shots and render textures.
    DrawingPath& drawing() const { return *drawing_; }

private:
    DesktopWindow(SDL_Window* window, std::unique_ptr<DrawingPath> drawing, int width, int height,
                  std::shared_ptr<runner::EventSource> events);
    void handle(const SDL_Event& event, const Keys& keys);

    SDL_Window* window_;
    std::unique_ptr<DrawingPath> drawing_;
    std::shared_ptr<runner::EventSource> events_;
    int width_;
    int height_;
    bool closed_ = false;
};

}  // namespace desktop
