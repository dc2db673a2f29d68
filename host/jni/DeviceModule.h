#pragma once
// The module as the device's host drives it: the surface, the frames, the input and the
// lifecycle, each call checked against the module's state before it reaches the engine.
//
// States: loaded (the library's entry ran) -> launched -> shut down. The engine's thread is
// the one that launched; every call but input must come from it afterwards. Input may come
// from any thread: it is queued and handled at the start of the next frame. A call the
// state does not allow writes one log line and does nothing else.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "FrameDrawer.h"
#include "InputQueue.h"

namespace engine {
class AssetSource;
class GLView;
}  // namespace engine

class DeviceModule {
public:
    // The device's back key (Android's KEYCODE_BACK); the book sees it as its own back key.
    static constexpr int kHostBackKey = 4;
    // Engine time one frame may advance: the host's frame time is clamped to this range.
    static constexpr double kLongestFrame = 0.1;

    explicit DeviceModule(std::unique_ptr<FrameDrawer> drawer);
    ~DeviceModule();
    DeviceModule(const DeviceModule&) = delete;
    DeviceModule& operator=(const DeviceModule&) = delete;

    // The module of the loaded library; null before the library's entry.
    static DeviceModule* current();
    static void install(std::unique_ptr<DeviceModule> module);

    // Before the launch: the asset folder, the writable folder, the store and the sound.
    void useFolders(const std::string& assets, const std::string& writable);
    // The same with the app's packed assets; false (and a log line) when refused.
    bool useAssets(std::shared_ptr<const engine::AssetSource> assets, const std::string& writable);
    void launch(const std::string& languageCode);
    void surfaceCreated();
    void surfaceChanged(int width, int height);
    void drawFrame(double seconds);
    void surfaceLost();
    void pause();
    void resume();
    void shutdown();

    // Any thread.
    void queueInput(HostInput input);

    // Whether a host callback (or any engine-thread call) may run now; logs when not.
    bool allows(const char* call) const;
    bool isLaunched() const { return state_ == State::Launched; }
    bool isShutDown() const { return state_ == State::ShutDown; }
    bool isPaused() const { return paused_; }
    bool hasSurface() const { return surface_; }

    // The host's frame time as engine time: NaN or negative is 0, long stalls are cut.
    static double clampFrameTime(double seconds);

private:
    enum class State { Loaded, Launched, ShutDown };

    bool allowsBeforeLaunch(const char* call) const;
    bool allowsSetUp(const char* call) const;
    void useServices(std::shared_ptr<const engine::AssetSource> assets, const std::string& searchFolder,
                     const std::string& writable);
    void handleInput();
    void handle(const HostInput& input, engine::GLView* view);
    void installView();
    void releaseServices();

    std::atomic<State> state_ = State::Loaded;  // read by input calls from any thread
    std::thread::id engineThread_;
    std::unique_ptr<FrameDrawer> drawer_;
    InputQueue input_;
    int width_ = 0;  // the last accepted surface size; 0 before the first
    int height_ = 0;
    bool surface_ = false;
    bool paused_ = false;
    bool ownsServices_ = false;
};
