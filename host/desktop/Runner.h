#pragma once
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/runner/NativeCallbacks.h"
#include "host/runner/RunnerOptions.h"
#include "host/runner/ScriptCommand.h"
#include "host/runner/Trace.h"

namespace engine {
class Application;
class Scene;
}  // namespace engine

namespace runner {
class ShotIndex;
}  // namespace runner

namespace desktop {

class DesktopWindow;
class DrawingPath;
class FramePacer;

// The desktop host: plays the module in a window or headless, from a script,
// writing the trace. The module arrives as a factory for its application object
// and its native callbacks, so the runner can also play a test application.
class Runner {
public:
    using ApplicationFactory = std::function<engine::Application*()>;

    Runner(runner::RunnerOptions options, ApplicationFactory factory, runner::NativeCallbacks callbacks,
           std::ostream& out = std::cout, std::ostream& err = std::cerr);
    ~Runner();

    // The exit status: 0 after the script (or the window, or 10 s headless); 2 for
    // a bad script; 1 for any other failure, with one line on `err`.
    int run();

    // The whole program: command line, then run.
    static int main(int argc, char** argv, ApplicationFactory factory, runner::NativeCallbacks callbacks);

private:
    enum class Step { Continue, Stop, Fail };

    int fail(const std::string& reason);
    bool loadScript(std::vector<runner::ScriptCommand>& script);
    void addMonkey(std::vector<runner::ScriptCommand>& script) const;
    std::string prepare();
    int session(const std::vector<runner::ScriptCommand>& script);
    int play(const std::vector<runner::ScriptCommand>& script);
    void launch();
    void frame();
    void frames(std::int64_t count);
    Step execute(const runner::ScriptCommand& command);
    Step shot(const std::string& name);
    Step monkey(std::uint64_t events);
    void deliver(const std::string& callback, const std::vector<std::string>& args);
    void traceScene(engine::Scene* scene);
    std::ostream& console();
    void tellWhereTheOutputWent();
    DrawingPath& drawing();

    runner::RunnerOptions options_;
    ApplicationFactory factory_;
    runner::NativeCallbacks callbacks_;
    std::ostream& out_;
    std::ostream& err_;
    runner::Trace trace_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<DrawingPath> headlessDrawing_;
    bool closed_ = false;
    bool returnToForeground_ = false;
    std::unique_ptr<FramePacer> pacer_;
    runner::ShotIndex* shotIndex_ = nullptr;  // the session's, while it runs
    int shotsWritten_ = 0;
    // Each screen that became the running scene and how often, in the order first seen.
    std::vector<std::pair<std::string, int>> visits_;
};

}  // namespace desktop
