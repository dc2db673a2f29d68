/*
 * Plays the module from launch to exit status. main() turns the command line into options, run()
 * loads the script and lets prepare() check the folders and open a window or a headless drawing
 * path, then session() launches the application, plays the commands and takes it all down. Script
 * commands, monkey events and idle running advance the book through frame(), which steps the
 * director by a fixed amount however long the frame really took. The scene observer set in
 * launch() feeds both the trace and the visit counts that monkey() prints. The director is shared
 * by the whole process, so it is reset before and after a session.
 */
#include "host/desktop/Runner.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionRoundFade.h"
#include "engine/core/TransitionScene.h"
#include "engine/render/OffscreenCanvas.h"
#include "engine/render/PngFile.h"
#include "host/desktop/AssetCheck.h"
#include "host/desktop/DesktopWindow.h"
#include "host/desktop/DrawingPath.h"
#include "host/desktop/FramePacer.h"
#include "host/desktop/Monkey.h"
#include "host/runner/CommandLine.h"
#include "host/runner/ConsoleLogSink.h"
#include "host/runner/RunnerServices.h"
#include "host/runner/SceneTrace.h"
#include "host/runner/ScriptInput.h"
#include "host/runner/ScriptParser.h"
#include "host/runner/ShotIndex.h"
#include "host/runner/StartScreen.h"

namespace desktop {
namespace {
using namespace engine;
using Kind = runner::ScriptCommand::Kind;

// Both the director's step and the pacer's interval, so a paced window plays at real speed.
constexpr double kFrame = 1.0 / 60;
constexpr int kHeadlessFrames = 600;  // 10 s
// A monkey run of this many events or more prints its progress.
constexpr std::uint64_t kMonkeyProgressFrom = 10000;
constexpr float kDesignWidth = 768, kDesignHeight = 1024;

Director* director() { return Director::getInstance(); }

// A folder of "." adds nothing, so the trace says "a.png" and not "./a.png"; "out" and "out/" both
// give "out/a.png". The folder must not be empty, because back() needs a character.
std::string inFolder(const std::string& folder, const std::string& file) {
    if (folder == ".") return file;
    return folder.back() == '/' ? folder + file : folder + "/" + file;
}

// The engine's log lines reach the console through this sink while a run lasts.
class ConsoleLogScope {
public:
    ConsoleLogScope(std::ostream& err, bool verbose)
        : sink_(std::make_shared<runner::ConsoleLogSink>(err, verbose ? LogLevel::Debug : LogLevel::Warning)) {
        Log::addSink(sink_);
    }
    ~ConsoleLogScope() { Log::removeSink(sink_); }

private:
    // Kept because removal needs the same pointer that was added.
    std::shared_ptr<LogSink> sink_;
};

// "Mainscreen 3, Story1 2": each screen with its visits, in the order first visited.
std::string visitsText(const std::vector<std::pair<std::string, int>>& visits) {
    std::string text;
    for (const auto& [screen, times] : visits)
        text += (text.empty() ? "" : ", ") + screen + " " + std::to_string(times);
    return text.empty() ? "none" : text;
}

}  // namespace

// The clock is read anew for each event and gives the director's time, not the wall clock's. The
// two streams are held by reference and must outlive the runner.
Runner::Runner(runner::RunnerOptions options, ApplicationFactory factory, runner::NativeCallbacks callbacks,
               std::ostream& out, std::ostream& err)
    : options_(std::move(options)),
      factory_(std::move(factory)),
      callbacks_(std::move(callbacks)),
      out_(out),
      err_(err),
      trace_([] { return director()->getTotalTime(); }) {}

// Defined here because the header only declares the window, drawing path and pacer types, and
// unique_ptr needs them complete to delete them.
Runner::~Runner() = default;

int Runner::main(int argc, char** argv, ApplicationFactory factory, runner::NativeCallbacks callbacks) {
    const runner::CommandLine::Parsed parsed =
        runner::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), PB_ASSET_DIR, std::getenv);
    if (parsed.outcome == runner::CommandLine::Outcome::Help) {
        std::cout << runner::CommandLine::usage();
        return 0;
    }
    if (parsed.outcome == runner::CommandLine::Outcome::Error) {
        std::cerr << "picturebook: " << parsed.error << " (see picturebook --help)\n";
        return 2;
    }
    // The asset check ends the program here, before the log sinks are touched and without a
    // Runner.
    if (!parsed.options.checkAssets.empty())
        return AssetCheck::main(parsed.options.checkAssets, PB_MANIFEST_FILE, std::cout, std::cerr);
    // The runner prints the engine's lines itself, at the level the command line asks for.
    Log::clearSinks();
    // The Runner is a temporary: it is destroyed at the end of this statement, so all it still
    // owns is gone before SDL_Quit().
    const int status = Runner(parsed.options, std::move(factory), std::move(callbacks)).run();
    Log::addStderrSink();
    SDL_Quit();
    return status;
}

// The script is read before prepare(), so a faulty one ends the run with 2 before a folder is made
// or a window opened. addMonkey() has to follow loadScript(), which replaces the whole vector.
int Runner::run() {
    const ConsoleLogScope consoleLog(err_, options_.verbose);
    std::vector<runner::ScriptCommand> script;
    if (!loadScript(script)) return 2;
    addMonkey(script);
    if (const std::string problem = prepare(); !problem.empty()) return fail(problem);
    const int status = session(script);
    // This reads window_ to decide whether a sound file is worth naming, so the window is closed
    // only afterwards.
    if (status == 0) tellWhereTheOutputWent();
    window_.reset();
    return status;
}

// One line: the shots with their index and contact sheet, the trace, the sound.
void Runner::tellWhereTheOutputWent() {
    std::vector<std::string> parts;
    if (shotsWritten_ > 0)
        parts.push_back(std::to_string(shotsWritten_) + (shotsWritten_ == 1 ? " shot, " : " shots, ") +
                        runner::ShotIndex::kIndexFile + " and " + runner::ShotIndex::kSheetFile + " in " +
                        options_.shots);
    if (!options_.trace.empty() && !trace_.toStandardOutput()) parts.push_back("the trace in " + options_.trace);
    if (!options_.audioOut.empty() && !window_) parts.push_back("the sound in " + options_.audioOut);
    if (parts.empty()) return;
    std::string line = "picturebook: ";
    // Three parts come out as "A, B and C", two as "A and B".
    for (std::size_t i = 0; i < parts.size(); ++i)
        line += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    console() << line << std::endl;
}

// No script named counts as success and leaves the vector empty. Otherwise each error is printed,
// and a single one makes the result false.
bool Runner::loadScript(std::vector<runner::ScriptCommand>& script) {
    if (options_.script.empty()) return true;
    runner::ScriptParser::Result parsed = runner::ScriptParser::parseFile(options_.script);
    for (const std::string& error : parsed.errors) err_ << error << '\n';
    script = std::move(parsed.commands);
    return parsed.ok();
}

// --monkey is a last `monkey N` line: it starts where the script ends.
void Runner::addMonkey(std::vector<runner::ScriptCommand>& script) const {
    if (options_.monkey == 0) return;
    runner::ScriptCommand monkey;
    monkey.kind = Kind::Monkey;
    monkey.count = options_.monkey;
    script.push_back(monkey);
}

// Everything that can fail before the module starts: folders, trace, window. Empty when all is well.
std::string Runner::prepare() {
    std::error_code ignored;
    if (!std::filesystem::is_directory(options_.assets, ignored))
        return "the asset folder '" + options_.assets + "' does not exist";
    if (std::filesystem::is_empty(options_.assets, ignored))
        return "the asset folder '" + options_.assets + "' is empty";
    std::error_code error;
    // The result of this call is not the test, since it also returns false for a folder that
    // already exists. The check below decides, and the error only words the message.
    std::filesystem::create_directories(options_.data, error);
    if (!std::filesystem::is_directory(options_.data, ignored))
        return "cannot make the data folder '" + options_.data + "': " + error.message();
    std::string reason;
    if (!options_.trace.empty() && !trace_.open(options_.trace, out_, reason))
        return "cannot write the trace '" + options_.trace + "': " + reason;
    // Without a display the run falls back to headless instead of failing.
    const bool headless = options_.headless || !DesktopWindow::displayAvailable();
    if (!headless && !(window_ = DesktopWindow::open(options_.width, options_.height, options_.renderer,
                                                     options_.rendererNamed, reason, options_.events)))
        return reason;
    if (!window_) headlessDrawing_ = std::make_unique<DrawingPath>(options_.renderer);
    return {};
}

// The first failure decides the status: the sound and the shot index are written only while it is
// still 0. The teardown order matters: the director lets go of its scenes, the pool releases what
// was waiting in it, and only then do the application and the drawing path go.
int Runner::session(const std::vector<runner::ScriptCommand>& script) {
    runner::RunnerServices services(options_, window_ != nullptr, trace_, console());
    runner::ShotIndex shotIndex(trace_, options_.shots, options_.assets);
    // Points at a local of this function, so it is cleared before returning.
    shotIndex_ = &shotIndex;
    launch();
    int status = app_ ? play(script) : fail("the module made no application object");
    if (std::string reason; status == 0 && !services.writeAudioOut(reason)) status = fail(reason);
    if (std::string reason; status == 0 && !shotIndex.write(reason)) status = fail(reason);
    shotIndex_ = nullptr;
    director()->reset();
    AutoreleasePool::instance().drain();
    app_.reset();
    headlessDrawing_.reset();
    return status;
}

// Gives 1 so that callers returning an exit status can report and return in one statement.
int Runner::fail(const std::string& reason) {
    err_ << "picturebook: " << reason << std::endl;
    return 1;
}

// When the trace goes to standard output, messages move to the error stream so that they don't mix
// with its lines.
std::ostream& Runner::console() { return trace_.toStandardOutput() ? err_ : out_; }

// Valid once prepare() has succeeded, which leaves exactly one of the two set.
DrawingPath& Runner::drawing() { return window_ ? window_->drawing() : *headlessDrawing_; }

// A factory that gives null leaves app_ empty, which session() reports as a failure.
void Runner::launch() {
    director()->reset();
    app_.reset(factory_());
    if (!app_) return;
    // The window's actual size comes first, then the size asked for, then the design size. A width
    // of 0 means no size was asked for, whatever the height.
    const Size frame = window_              ? Size(float(window_->width()), float(window_->height()))
                       : options_.width > 0 ? Size(float(options_.width), float(options_.height))
                                            : Size(kDesignWidth, kDesignHeight);
    GLView* view = GLView::createWithFrameSize("picturebook", frame);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::EXACT_FIT);
    director()->setOpenGLView(view);
    // Set before the application launches, so its first scene is traced and counted too.
    director()->setSceneObserver([this](Scene* scene) { traceScene(scene); });
    app_->setCurrentLanguageCode(options_.lang);
    app_->applicationDidFinishLaunching();
    // Every page turn draws the round fade's large mask: a window has it ready before the first
    // turn. Headless frames wait for nothing, so there the first turn opens it.
    if (window_) TransitionRoundFade::preloadMask();
    // A start screen that can't be opened costs one line on the error stream; the run goes on from
    // where the launch left the book.
    if (std::string reason; !options_.start.empty() && !runner::StartScreen::open(options_.start, reason))
        err_ << "picturebook: " << reason << std::endl;
}

int Runner::play(const std::vector<runner::ScriptCommand>& script) {
    if (window_ && options_.realTime) pacer_ = std::make_unique<FramePacer>(kFrame);
    // Both tests are needed: a script file that holds no commands ends at once, while no script at
    // all plays until the window closes, or for 600 frames headless.
    if (script.empty() && options_.script.empty()) {
        frames(window_ ? -1 : kHeadlessFrames);
        return 0;
    }
    for (const runner::ScriptCommand& command : script) {
        const Step step = execute(command);
        if (step == Step::Fail) return 1;
        // A quit command or a closed window is a normal end, with status 0.
        if (step == Step::Stop || closed_) break;
    }
    return 0;
}

// count < 0: until the window is closed.
void Runner::frames(std::int64_t count) {
    for (std::int64_t i = 0; (count < 0 || i < count) && !closed_; ++i) frame();
}

// Order within a frame: window events, return from the background, the director's step, sound,
// drawing, then the wait. A close request ends it before the book moves.
void Runner::frame() {
    const DesktopWindow::Keys keys{[this] { deliver("ScaleMyView", {"91"}); },
                                   [this] {
                                       app_->applicationDidEnterBackground();
                                       returnToForeground_ = true;
                                   }};
    if (window_ && !window_->handleEvents(keys)) {
        closed_ = true;
        return;
    }
    // The key handler above sets this flag during handleEvents(), so the trip to the background
    // and back is complete before the director steps.
    if (returnToForeground_) {
        returnToForeground_ = false;
        app_->applicationWillEnterForeground();
    }
    director()->mainLoop(kFrame);
    AudioEngine::getInstance()->update();
    // Headless frames are neither drawn nor paced; shot() draws the scene itself when asked.
    if (!window_) return;
    window_->show(director()->getRunningScene());
    if (pacer_) pacer_->waitForNextFrame();
}

Runner::Step Runner::execute(const runner::ScriptCommand& command) {
    if (shotIndex_) shotIndex_->noteCommand(command, director()->getTotalTime());
    GLView* view = director()->getOpenGLView();
    // Script points are in design units, while the view's touch handlers take its own coordinates.
    const Vec2 pixel = view->designToView(command.point);
    const auto deliverTraced = [this](const std::string& name, const std::vector<std::string>& args) {
        deliver(name, args);
    };
    switch (command.kind) {
        case Kind::Wait: frames(command.waitFrames()); break;
        case Kind::Tap:
            view->handleTouchBegan(command.finger, pixel);
            // A frame runs between press and release, so the book steps once with the finger down.
            frame();
            view->handleTouchEnded(command.finger, pixel);
            frame();
            break;
        case Kind::Shot: return shot(command.name);
        case Kind::Quit: return Step::Stop;
        case Kind::Monkey: return monkey(command.count);
        default: runner::ScriptInput::apply(command, *app_, deliverTraced); break;
    }
    // Shot, quit and monkey commands have returned by now, so no frame is added after them.
    if (runner::ScriptInput::followedByFrame(command.kind)) frame();
    return Step::Continue;
}

// Clearing the visits limits the report to screens that become the running scene from here on; the
// one already showing counts only if it is entered again.
Runner::Step Runner::monkey(std::uint64_t events) {
    visits_.clear();
    // Without a given seed a random one is drawn; it is logged and printed so that the run can be
    // repeated with it.
    const std::uint64_t seed = options_.seed.value_or(std::random_device{}());
    logTagged(LogLevel::Info, "monkey", "%llu random events from seed %llu", (unsigned long long)events,
              (unsigned long long)seed);
    Monkey monkey(seed);
    // A long run (100 000 events take half a minute to a few minutes) says how far it is, every
    // tenth of the way.
    const std::uint64_t progressEvery = events >= kMonkeyProgressFrom ? events / 10 : 0;
    for (std::uint64_t i = 0; i < events && !closed_; ++i) {
        for (const runner::ScriptCommand& command : monkey.next())
            if (execute(command) == Step::Fail) return Step::Fail;
        // With 25000 events a line appears at each 2500 up to 22500. The last tenth is left out
        // because the closing line covers it.
        if (progressEvery && (i + 1) % progressEvery == 0 && i + 1 < events)
            console() << "picturebook: the monkey has sent " << i + 1 << " of " << events << " events" << std::endl;
    }
    // Touches left open by the last events would otherwise carry over into whatever follows.
    for (const runner::ScriptCommand& command : monkey.release()) execute(command);
    logTagged(LogLevel::Info, "monkey", "done");
    console() << "picturebook: the monkey sent " << events << " events from seed " << seed
              << "; screens visited: " << visitsText(visits_) << std::endl;
    return Step::Continue;
}

// Draws the running scene at design size, whatever the window measures, and steps no frame, so the
// picture shows the book as the last frame left it.
Runner::Step Runner::shot(const std::string& name) {
    OffscreenCanvas* canvas = drawing().shotCanvas(int(kDesignWidth), int(kDesignHeight));
    if (!canvas) {
        fail("cannot draw the shot '" + name + "'");
        return Step::Fail;
    }
    // A failure here needs no message of its own, as saving the file below then fails and gives
    // the reason.
    std::error_code ignored;
    std::filesystem::create_directories(options_.shots, ignored);
    canvas->setDesignSize(Size(kDesignWidth, kDesignHeight));
    canvas->clear(Color4B{0, 0, 0, 255});
    canvas->drawNode(director()->getRunningScene());
    const std::string path = inFolder(options_.shots, name + ".png");
    std::string error;
    if (!PngFile::save(canvas->readPixels(), path, false, error)) {
        fail("cannot write the shot '" + path + "': " + error);
        return Step::Fail;
    }
    // Traced and counted only once the file is saved.
    trace_.write(trace_.event("shot").text("file", path));
    ++shotsWritten_;
    return Step::Continue;
}

void Runner::deliver(const std::string& callback, const std::vector<std::string>& args) {
    // Written before the callback runs, so events it causes come later in the trace.
    trace_.write(trace_.event("callback").text("name", callback).texts("args", args));
    callbacks_.deliver(callback, args);
}

// Transitions are traced like other scenes but not counted as visits. The linear search keeps the
// list in first-visited order: A, B, A gives "A 2, B 1".
void Runner::traceScene(Scene* scene) {
    const std::string name = runner::traceScene(trace_, scene);
    if (dynamic_cast<TransitionScene*>(scene)) return;  // counted once it has led to its screen
    const auto known = std::find_if(visits_.begin(), visits_.end(), [&](const auto& v) { return v.first == name; });
    if (known != visits_.end())
        ++known->second;
    else
        visits_.emplace_back(name, 1);
}

}  // namespace desktop
