/*
 * Drives the engine from the host's calls and lets each through only in a fitting state and, once
 * launched, on the launching thread. Set-up installs files, store and sound; launch() then creates
 * the view and starts the book. From then on each drawFrame() handles the queued input, advances
 * the engine and draws if a surface exists. The surface's size and presence are remembered apart
 * from the launch, so the two may come in either order. shutdown() takes everything down in
 * reverse and is final.
 */
#include "DeviceModule.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "DeviceAudio.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/PcmAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/FileUtils.h"
#include "engine/core/FolderSource.h"
#include "engine/core/GLView.h"
#include "engine/core/TransitionRoundFade.h"
#include "engine/store/UserDefault.h"

namespace {
constexpr const char* kTag = "DeviceModule";
constexpr const char* kViewName = "DeviceSurface";
// The book's layout size, which also serves as the frame size while no surface size is known.
constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;

std::unique_ptr<DeviceModule>& installed() {
    static std::unique_ptr<DeviceModule> module;
    return module;
}

engine::Director* director() { return engine::Director::getInstance(); }

// Builds for this machine only: a test seeds the book's random draws as the desktop runner's
// --seed does, so its frames can be compared with the runner's. A phone draws arc4random.
void seedDrawsForTests() {
#ifdef PB_SEEDED_TEST_RUNS
    // Read as a decimal number; text that does not begin with one gives the seed 0.
    if (const char* seed = std::getenv("PB_RANDOM_SEED"))
        engine::RandomSource::install(std::make_shared<engine::SeededRandom>(std::strtoull(seed, nullptr, 10)));
#endif
}

// "data" becomes "data/" and "data/" stays. An empty name stays empty, since a lone slash would
// mean the root.
std::string inFolder(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}
}  // namespace

DeviceModule::DeviceModule(std::unique_ptr<FrameDrawer> drawer) : drawer_(std::move(drawer)) {}

DeviceModule::~DeviceModule() = default;

DeviceModule* DeviceModule::current() { return installed().get(); }

// A module installed earlier is destroyed here, and a null pointer leaves none installed.
void DeviceModule::install(std::unique_ptr<DeviceModule> module) { installed() = std::move(module); }

// The state is checked before the thread, because engineThread_ means something only after the
// launch. launch() writes the id before it sets the state, so a thread that reads Launched also
// sees the id.
bool DeviceModule::allows(const char* call) const {
    switch (state_) {
        case State::Loaded: engine::logWarning(kTag, "%s before the launch; ignored", call); return false;
        case State::ShutDown: engine::logWarning(kTag, "%s after the shutdown; ignored", call); return false;
        case State::Launched: break;
    }
    if (std::this_thread::get_id() != engineThread_) {
        engine::logWarning(kTag, "%s off the engine's thread; ignored", call);
        return false;
    }
    return true;
}

// Surface calls come before the launch on a device (the view exists before the book runs).
bool DeviceModule::allowsBeforeLaunch(const char* call) const { return state_ == State::Loaded || allows(call); }

// Set-up comes once, before the launch.
bool DeviceModule::allowsSetUp(const char* call) const {
    if (state_ == State::Loaded) return true;
    engine::logWarning(
        kTag, state_ == State::Launched ? "%s after the launch; ignored" : "%s after the shutdown; ignored", call);
    // Refused set-up changes nothing: the services already in place stay as they are.
    return false;
}

void DeviceModule::useFolders(const std::string& assets, const std::string& writable) {
    if (!allowsSetUp("nativeSetFolders")) return;
    if (assets.empty() || writable.empty()) {
        engine::logWarning(kTag, "nativeSetFolders refused: the asset and writable folders must be named");
        return;
    }
    useServices(std::make_shared<engine::FolderSource>(), assets, writable);
}

bool DeviceModule::useAssets(std::shared_ptr<const engine::AssetSource> assets, const std::string& writable) {
    if (!allowsSetUp("nativeSetAssets")) return false;
    if (!assets || writable.empty()) {
        engine::logWarning(kTag, "nativeSetAssets refused: the asset manager and the writable folder must be given");
        return false;
    }
    useServices(std::move(assets), "", writable);
    return true;
}

// Both set-up paths end here with checked arguments. The store is opened inside the writable
// folder, so that folder must be usable by now.
void DeviceModule::useServices(std::shared_ptr<const engine::AssetSource> assets, const std::string& searchFolder,
                               const std::string& writable) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetSource(std::move(assets));
    files->setSearchPaths({searchFolder});
    files->setWritablePath(inFolder(writable));
    engine::UserDefault::open(inFolder(writable) + "UserDefault.sqlite");
    // The sound plays on the engine's clock; the host's audio thread pulls it (DeviceAudio).
    auto audio =
        std::make_shared<engine::PcmAudioEngine>(DeviceAudio::mixer(), [] { return director()->getTotalTime(); });
    // A file that is not found keeps its given name, so the sound engine still gets a name it can
    // report or try.
    engine::AudioEngine::setPathResolver([](const std::string& file) {
        const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
        return path.empty() ? file : path;
    });
    engine::AudioEngine::install(std::move(audio));
    // Marks that there is something to release; a module that was launched without set-up leaves
    // the global services alone at shutdown.
    ownsServices_ = true;
}

void DeviceModule::launch(const std::string& languageCode) {
    if (state_ != State::Loaded) {
        engine::logWarning(kTag, state_ == State::Launched ? "nativeLaunch a second time; ignored"
                                                           : "nativeLaunch after the shutdown; ignored");
        return;
    }
    // The application object must exist already. This refusal comes before the state changes, so
    // the host can launch again after nativeInit.
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        engine::logWarning(kTag, "nativeLaunch before nativeInit; ignored");
        return;
    }
    // The id goes in before the state: any thread that sees Launched compares itself with this id.
    engineThread_ = std::this_thread::get_id();
    state_ = State::Launched;
    seedDrawsForTests();
    // Touches and keys of a screen the reader could not see yet mean nothing to the book.
    if (const std::size_t dropped = input_.takeAll().size() + input_.takeDropped(); dropped > 0)
        engine::logWarning(kTag, "%zu input events before the launch were dropped", dropped);
    // The view must be in place before applicationDidFinishLaunching(), which would otherwise find
    // none.
    installView();
    app->setCurrentLanguageCode(languageCode);
    app->initGLContextAttrs();
    app->applicationDidFinishLaunching();
    // Every page turn draws the round fade's large mask: have it ready before the first turn.
    engine::TransitionRoundFade::preloadMask();
}

// The book's launch keeps a view it finds; this one has the surface's size when it is known.
void DeviceModule::installView() {
    // Width and height are accepted together, so a positive width means that both are known.
    const engine::Size frame =
        width_ > 0 ? engine::Size(float(width_), float(height_)) : engine::Size(kDesignWidth, kDesignHeight);
    engine::GLView* view = engine::GLView::createWithFrameSize(kViewName, frame);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::EXACT_FIT);
    director()->setOpenGLView(view);
}

void DeviceModule::surfaceCreated() {
    if (!allowsBeforeLaunch("nativeSurfaceCreated")) return;
    if (surface_) drawer_->surfaceLost();  // the host skipped the loss: the old context is gone all the same
    surface_ = true;
    drawer_->surfaceCreated();
    // A size accepted earlier is told again, since the drawer has just begun with a new context.
    // Without one, the drawer waits for surfaceChanged().
    if (width_ > 0) drawer_->surfaceChanged(width_, height_);
}

void DeviceModule::surfaceChanged(int width, int height) {
    if (!allowsBeforeLaunch("nativeSurfaceChanged")) return;
    if (width <= 0 || height <= 0) {
        engine::logWarning(kTag, "nativeSurfaceChanged refused %d x %d: a surface has a positive size", width, height);
        return;
    }
    // The size is kept even without a surface or a launch: installView() and surfaceCreated() read
    // it later.
    width_ = width;
    height_ = height;
    // Before the launch there is no view of this module's to resize, so the stored size is enough.
    if (engine::GLView* view = director()->getOpenGLView(); view && isLaunched())
        view->setFrameSize(float(width), float(height));
    if (surface_) drawer_->surfaceChanged(width, height);
}

void DeviceModule::surfaceLost() {
    if (!allowsBeforeLaunch("nativeSurfaceLost")) return;
    if (!surface_) return;  // lost twice: nothing more to forget
    surface_ = false;
    drawer_->surfaceLost();
}

double DeviceModule::clampFrameTime(double seconds) {
    // Written as a negation because every comparison with NaN is false: a test for seconds <= 0
    // would let NaN through. Of the other values, 0.016 stays and 0.5 becomes 0.1.
    if (!(seconds > 0)) return 0;  // NaN too
    return seconds < kLongestFrame ? seconds : kLongestFrame;
}

// The order matters: input comes first so that a tap takes effect in this very frame, then the
// engine moves on, and drawing comes last to show the result. Without a surface all but the
// drawing still happens, so time and sound go on.
void DeviceModule::drawFrame(double seconds) {
    if (!allows("nativeDrawFrame")) return;
    if (!(seconds >= 0))
        engine::logWarning(kTag, "nativeDrawFrame: frame time %f is no time; the engine stands still", seconds);
    handleInput();
    director()->mainLoop(clampFrameTime(seconds));
    engine::AudioEngine::getInstance()->update();
    // A stream lost since the last frame is reopened here, which limits the silence to about a
    // frame when frames keep coming.
    DeviceAudio::keepPlaying();
    if (surface_) drawer_->draw(director()->getRunningScene());
}

// Makes no state check. What is queued before the launch is thrown away by launch(), and after the
// shutdown no frame comes to handle it.
void DeviceModule::queueInput(HostInput input) { input_.push(std::move(input)); }

void DeviceModule::handleInput() {
    if (const std::size_t dropped = input_.takeDropped(); dropped > 0)
        engine::logWarning(kTag, "%zu input events did not fit the queue and were dropped", dropped);
    // The queue is emptied in one go, so events that arrive while these are handled wait for the
    // next frame.
    const std::vector<HostInput> inputs = input_.takeAll();
    engine::GLView* view = director()->getOpenGLView();
    for (const HostInput& input : inputs) handle(input, view);
}

// Touch and back-key input uses the view unchecked; launch() sets one before any frame can run.
void DeviceModule::handle(const HostInput& input, engine::GLView* view) {
    const engine::Vec2 pixel(input.x, input.y);
    switch (input.kind) {
        case HostInput::Kind::TouchBegan: view->handleTouchBegan(input.code, pixel); break;
        case HostInput::Kind::TouchMoved: view->handleTouchMoved(input.code, pixel); break;
        case HostInput::Kind::TouchEnded: view->handleTouchEnded(input.code, pixel); break;
        case HostInput::Kind::TouchCancelled: view->handleTouchCancelled(input.code, pixel); break;
        case HostInput::Kind::KeyReleased:
            // Only the host's code 4 gets through, translated to the engine's own key. Other keys
            // are dropped without a log line.
            if (input.code == kHostBackKey) view->handleKeyReleased(static_cast<int>(engine::KeyCode::KEY_BACK));
            break;
        // A refusal travels through the queue like any input, so its line is written on the
        // engine's thread and in order with the events around it.
        case HostInput::Kind::Refused: engine::logWarning(kTag, "%s", input.refusal.c_str()); break;
    }
}

void DeviceModule::pause() {
    if (!allows("nativeEnterBackground")) return;
    if (paused_) {
        engine::logWarning(kTag, "nativeEnterBackground while in the background; ignored");
        return;
    }
    // The flag makes the two calls alternate: the application never hears of the background twice
    // without the foreground in between.
    paused_ = true;
    engine::Application::getInstance()->applicationDidEnterBackground();
}

void DeviceModule::resume() {
    if (!allows("nativeEnterForeground")) return;
    if (!paused_) {
        engine::logWarning(kTag, "nativeEnterForeground while in the foreground; ignored");
        return;
    }
    paused_ = false;
    engine::Application::getInstance()->applicationWillEnterForeground();
}

void DeviceModule::shutdown() {
    if (!allows("nativeShutdown")) return;
    // Set first, so that a host callback checked with allows() during the steps below is already
    // refused.
    state_ = State::ShutDown;
    if (surface_) drawer_->surfaceLost();
    surface_ = false;
    input_.takeAll();
    // The scenes go first, then the objects still waiting in the pool, and the services last, so
    // that whatever is destroyed on the way can still reach the store, the files and the sound.
    director()->reset();
    engine::AutoreleasePool::instance().drain();
    releaseServices();
}

void DeviceModule::releaseServices() {
    if (!ownsServices_) return;
    // Cleared at once, so a second call does nothing.
    ownsServices_ = false;
    engine::UserDefault::close();
    // Lets go of the sound engine but not of the mixer, which belongs to the process; an audio
    // thread that is still pulling keeps a valid one.
    engine::AudioEngine::install(nullptr);
    engine::AudioEngine::setPathResolver(nullptr);
    engine::FileUtils::getInstance()->setAssetSource(nullptr);
}
