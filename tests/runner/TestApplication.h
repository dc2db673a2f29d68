#pragma once
// A small stand-in for the book, so the runner's tests do not depend on it:
// its screen logs touches, plays a sound, writes the store, calls the host and
// turns to a second screen through a transition on the back key.
#include "engine/core/Application.h"
#include "host/runner/NativeCallbacks.h"

namespace runner_test {

class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Callbacks that log what they were given (tag "callback").
    static runner::NativeCallbacks callbacks();
};

}  // namespace runner_test
