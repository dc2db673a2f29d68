#pragma once
// The module's sound straight to the device through AAudio, where the phone has it: the
// stream's own real-time thread pulls the mixer (DeviceAudio) in its data callback, so no Java
// thread is needed. The stream is opened at the device's own rate (none is asked for) and the
// mixer plays at it. Where libaaudio.so is missing (before Android 8.0) or will not give a
// stereo 16-bit stream at a rate the mixer plays, start() says no and the host pulls instead
// (AudioPull).
#include <atomic>
#include <string>

#include "AAudioApi.h"

class AAudioOutput {
public:
    // `library` is what dlopen looks for; tests name a stand-in.
    explicit AAudioOutput(std::string library = "libaaudio.so");
    ~AAudioOutput();
    AAudioOutput(const AAudioOutput&) = delete;
    AAudioOutput& operator=(const AAudioOutput&) = delete;

    // Opens and starts the stream; true when it plays. A failure logs one line the first time.
    bool start();
    // Stops and closes the stream; harmless when none plays.
    void stop();
    bool isPlaying() const { return stream_ != nullptr; }
    // A stream the device took away (headphones unplugged, another route) is opened again; the
    // stream's error callback only marks it, as AAudio asks.
    void restartIfLost();

private:
    bool load();
    bool open();
    void reportOnce(const std::string& problem);

    std::string library_;
    void* handle_ = nullptr;
    aaudio::Api api_{};
    aaudio::Stream* stream_ = nullptr;
    int rate_ = 0;  // the open stream's; its callback reads it
    std::atomic<bool> lost_{false};
    bool reported_ = false;
};
