#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "host/runner/NativeCallbacks.h"
#include "host/runner/RunnerOptions.h"
#include "host/runner/ScriptCommand.h"
#include "host/runner/Trace.h"

struct SDL_Window;
union SDL_Event;
typedef void* SDL_GLContext;

namespace engine {
class Application;
class GlesRenderer;
class OffscreenCanvas;
}  // namespace engine

namespace runner {
class RunnerServices;
class ScriptStepper;
}  // namespace runner

namespace web {

// What the page's address asks for beyond the runner's own options.
struct PageOptions {
    // A script runs as many engine frames per animation frame as fit in a short slice of
    // wall time; `live` keeps one frame per 1/60 s of the page's clock, as the book plays.
    bool live = false;
    // With a script: where the shots to compare with are fetched from (empty: no comparison).
    std::string expectedUrl;
    // With a script: right after the shot of this name the page loses its WebGL context and
    // gets it back, as a browser may at any time; the script waits until it is back.
    std::string loseContextAfter;
};

// The book in a web page: the same engine frame as every host, driven by the browser's
// animation frames, drawn by the OpenGL ES 2 renderer on WebGL. Without a script the book plays
// live: the mouse and touches are fingers, Escape and the browser's back are the back key, and
// hiding the page sends the book to the background. With a script the page plays it as the
// headless runner does (recorded sound, the same clock) and reports the run in its DOM.
class WebHost {
public:
    WebHost(runner::RunnerOptions options, PageOptions page);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Window, WebGL context, services and the book's launch; false with the reason.
    bool start(std::string& reason);
    // One animation frame of the browser.
    void animationFrame();
    // The browser's back button.
    void back();
    // The canvas' new size in CSS pixels.
    void resize(int width, int height);
    // With the expected shots fetched into `folder` (names absent there could not be fetched).
    void compareShots(const std::string& folder);
    // The canvas' WebGL context is gone (every GL object with it), then back.
    void contextLost();
    void contextRestored();

private:
    bool openWindow(std::string& reason);
    void playScript(std::vector<runner::ScriptCommand> commands);
    void launch();
    void liveFrame();
    void scriptFrames();
    void finishScript();
    void engineFrame();
    void handleEvents();
    void handle(const SDL_Event& event);
    void touch(int type, int finger, float x, float y);
    engine::Vec2 framePoint(double x, double y) const;
    engine::Vec2 mousePoint(int x, int y) const;
    bool shot(const std::string& name);
    void draw();

    runner::RunnerOptions options_;
    PageOptions page_;
    runner::NativeCallbacks callbacks_;
    runner::Trace trace_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::shared_ptr<engine::GlesRenderer> gles_;
    std::unique_ptr<engine::OffscreenCanvas> shotCanvas_;
    std::unique_ptr<runner::RunnerServices> services_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<runner::ScriptStepper> script_;
    std::vector<std::string> shots_;
    std::unordered_map<long long, int> fingers_;  // SDL's finger ids to the engine's small ones
    double lastFrameMs_ = 0;
    double framesOwed_ = 0;
    bool drawn_ = false;
    bool contextLost_ = false;
};

}  // namespace web
