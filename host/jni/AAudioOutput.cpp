/*
 * Plays the mixer through a low-latency stereo 16-bit stream whose functions are looked up at run
 * time. start() loads the library, opens the stream and requests its start. A failure at any of
 * these steps leaves stream_ null, so that one pointer tells whether sound plays. The stream's
 * callbacks reach just two members, rate_ and lost_. The other members have no protection of their
 * own, so callers on different threads must take turns.
 */
#include "AAudioOutput.h"

#include <dlfcn.h>

#include "DeviceAudio.h"
#include "engine/audio/PcmMixer.h"
#include "engine/base/Log.h"

namespace {
constexpr const char* kTag = "DeviceAudio";

// The stream's thread: real-time, like any pull. `rate` is the stream's, set before it started.
std::int32_t fill(aaudio::Stream*, void* rate, void* audioData, std::int32_t numFrames) {
    // AAudio counts frames and pull() counts samples, so 192 frames ask for 384 samples, left and
    // right.
    DeviceAudio::pull(static_cast<std::int16_t*>(audioData), std::size_t(numFrames) * 2, *static_cast<int*>(rate));
    return aaudio::kCallbackContinue;
}

// A stream must not be stopped or closed from its own callback, so this leaves a flag and
// restartIfLost() does the work later. The release store pairs with the acquire load there.
void markLost(aaudio::Stream*, void* output, aaudio::Result) {
    static_cast<std::atomic<bool>*>(output)->store(true, std::memory_order_release);
}

// F is deduced from the Api member, so the pointer takes exactly the type declared there. A
// declaration that differs from the library's function would still compile and be found.
template <typename F>
bool find(void* handle, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}
}  // namespace

AAudioOutput::AAudioOutput(std::string library) : library_(std::move(library)) {}

AAudioOutput::~AAudioOutput() {
    // The stream goes first, because the functions that stop and close it live in the library that
    // is unloaded next.
    stop();
    if (handle_) dlclose(handle_);
}

// A non-null handle_ means that api_ is complete. It is kept over stop() and start(), so a restart
// looks nothing up again.
bool AAudioOutput::load() {
    if (handle_) return true;
    handle_ = dlopen(library_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        reportOnce(library_ + " is not there");
        return false;
    }
    aaudio::Api& a = api_;
    // The chain ends at the first missing name and leaves the later pointers null. A partly filled
    // table must not be used, so the handle is dropped below and the next start() tries afresh.
    const bool complete = find(handle_, "AAudio_createStreamBuilder", a.createStreamBuilder) &&
                          find(handle_, "AAudioStreamBuilder_setChannelCount", a.setChannelCount) &&
                          find(handle_, "AAudioStreamBuilder_setFormat", a.setFormat) &&
                          find(handle_, "AAudioStreamBuilder_setPerformanceMode", a.setPerformanceMode) &&
                          find(handle_, "AAudioStreamBuilder_setDataCallback", a.setDataCallback) &&
                          find(handle_, "AAudioStreamBuilder_setErrorCallback", a.setErrorCallback) &&
                          find(handle_, "AAudioStreamBuilder_openStream", a.openStream) &&
                          find(handle_, "AAudioStreamBuilder_delete", a.deleteBuilder) &&
                          find(handle_, "AAudioStream_requestStart", a.requestStart) &&
                          find(handle_, "AAudioStream_requestStop", a.requestStop) &&
                          find(handle_, "AAudioStream_close", a.close) &&
                          find(handle_, "AAudioStream_getSampleRate", a.getSampleRate) &&
                          find(handle_, "AAudioStream_getChannelCount", a.getChannelCount) &&
                          find(handle_, "AAudioStream_getFormat", a.getFormat) &&
                          find(handle_, "AAudio_convertResultToText", a.convertResultToText);
    if (!complete) {
        reportOnce(library_ + " lacks a function the module calls");
        dlclose(handle_);
        handle_ = nullptr;
    }
    return complete;
}

// Needs a successful load() first. When it returns false, stream_ is null and nothing is left
// open.
bool AAudioOutput::open() {
    aaudio::Builder* builder = nullptr;
    aaudio::Result result = api_.createStreamBuilder(&builder);
    if (result != aaudio::kOk) {
        reportOnce(std::string("no stream builder: ") + api_.convertResultToText(result));
        return false;
    }
    // No rate asked for: the stream takes the device's own, and the mixer plays at it.
    api_.setChannelCount(builder, 2);
    api_.setFormat(builder, aaudio::kFormatPcmI16);
    api_.setPerformanceMode(builder, aaudio::kPerformanceModeLowLatency);
    // The callback gets the address of rate_, not its value, as the rate is known only once the
    // stream is open. Both addresses point into this object, so it must stay in place while the
    // stream lives.
    api_.setDataCallback(builder, fill, &rate_);
    api_.setErrorCallback(builder, markLost, &lost_);
    result = api_.openStream(builder, &stream_);
    // The builder is done with after the open, whether that worked or not; deleting it before the
    // check covers both paths.
    api_.deleteBuilder(builder);
    if (result != aaudio::kOk) {
        stream_ = nullptr;
        reportOnce(std::string("the stream did not open: ") + api_.convertResultToText(result));
        return false;
    }
    // What the stream reports decides, not what was asked for: 48000 Hz in stereo passes, 4000 Hz
    // is closed again. rate_ is written before requestStart(), so the first callback already finds
    // it.
    rate_ = api_.getSampleRate(stream_);
    if (rate_ < engine::PcmMixer::kLowestRate || rate_ > engine::PcmMixer::kHighestRate ||
        api_.getChannelCount(stream_) != 2 || api_.getFormat(stream_) != aaudio::kFormatPcmI16) {
        api_.close(stream_);
        stream_ = nullptr;
        reportOnce("the stream is not stereo 16-bit at 8000 to 192000 Hz");
        return false;
    }
    return true;
}

bool AAudioOutput::start() {
    if (stream_) return true;
    // Cleared before the new stream exists: later, this could wipe out a loss the new stream had
    // just marked.
    lost_.store(false, std::memory_order_relaxed);
    if (!load() || !open()) return false;
    const aaudio::Result result = api_.requestStart(stream_);
    if (result == aaudio::kOk) return true;
    reportOnce(std::string("the stream did not start: ") + api_.convertResultToText(result));
    api_.close(stream_);
    stream_ = nullptr;
    return false;
}

void AAudioOutput::stop() {
    if (!stream_) return;
    api_.requestStop(stream_);
    api_.close(stream_);
    stream_ = nullptr;
}

// If the new start fails, stream_ stays null and later calls return at the first check, until
// start() is called again.
void AAudioOutput::restartIfLost() {
    if (!stream_ || !lost_.load(std::memory_order_acquire)) return;
    stop();
    start();
}

// The flag is never reset, so one line is written per object, whatever fails afterwards.
void AAudioOutput::reportOnce(const std::string& problem) {
    if (reported_) return;
    reported_ = true;
    engine::logTagged(engine::LogLevel::Info, kTag, "no AAudio (%s); the host pulls the sound", problem.c_str());
}
