// A stand-in for the phone's libaaudio.so, for the module's AAudio output: the functions it
// looks up, a stream that runs its data callback once per start on the caller's thread (and on
// for as long as a test asks), a device whose own rate a stream takes unless it asks for one
// (48000 Hz, as most phones mix), and a few test hooks. Only the behaviour the module relies on, from the NDK's
// reference.
#include <cstdint>
#include <vector>

// The library's opaque types by their own names, so each function and callback has exactly the
// type the module calls it through (clang's sanitizer checks the type of every indirect call).
struct AAudioStreamStruct;
using DataCallback = std::int32_t (*)(AAudioStreamStruct* stream, void* userData, void* audioData,
                                      std::int32_t numFrames);
using ErrorCallback = void (*)(AAudioStreamStruct* stream, void* userData, std::int32_t error);

struct AAudioStreamBuilderStruct {
    std::int32_t rate = 0, channels = 0, format = 0;
    DataCallback data = nullptr;
    void* dataUser = nullptr;
    ErrorCallback error = nullptr;
    void* errorUser = nullptr;
};

struct AAudioStreamStruct {
    AAudioStreamBuilderStruct settings;
};

namespace {

using Builder = AAudioStreamBuilderStruct;
using Stream = AAudioStreamStruct;

constexpr std::int32_t kFramesPerCallback = 480;
constexpr std::int32_t kPhoneRate = 48000;
std::int32_t deviceRate = kPhoneRate;
int openStreams = 0;
int starts = 0;
Stream* last = nullptr;
std::vector<std::int16_t> lastPcm;

}  // namespace

extern "C" {

std::int32_t AAudio_createStreamBuilder(Builder** builder) {
    *builder = new Builder;
    return 0;
}
void AAudioStreamBuilder_setSampleRate(Builder* b, std::int32_t rate) { b->rate = rate; }
void AAudioStreamBuilder_setChannelCount(Builder* b, std::int32_t channels) { b->channels = channels; }
void AAudioStreamBuilder_setFormat(Builder* b, std::int32_t format) { b->format = format; }
void AAudioStreamBuilder_setPerformanceMode(Builder*, std::int32_t) {}
void AAudioStreamBuilder_setDataCallback(Builder* b, DataCallback callback, void* user) {
    b->data = callback;
    b->dataUser = user;
}
void AAudioStreamBuilder_setErrorCallback(Builder* b, ErrorCallback callback, void* user) {
    b->error = callback;
    b->errorUser = user;
}
std::int32_t AAudioStreamBuilder_openStream(Builder* b, Stream** stream) {
    *stream = new Stream{*b};
    if (!b->rate) (*stream)->settings.rate = deviceRate;
    ++openStreams;
    last = *stream;
    return 0;
}
std::int32_t AAudioStreamBuilder_delete(Builder* b) {
    delete b;
    return 0;
}
std::int32_t AAudioStream_requestStart(Stream* s) {
    ++starts;
    lastPcm.assign(std::size_t(kFramesPerCallback * s->settings.channels), 0);
    s->settings.data(s, s->settings.dataUser, lastPcm.data(), kFramesPerCallback);
    return 0;
}
std::int32_t AAudioStream_requestStop(Stream*) { return 0; }
std::int32_t AAudioStream_close(Stream* s) {
    if (s == last) last = nullptr;
    delete s;
    --openStreams;
    return 0;
}
std::int32_t AAudioStream_getSampleRate(Stream* s) { return s->settings.rate; }
std::int32_t AAudioStream_getChannelCount(Stream* s) { return s->settings.channels; }
std::int32_t AAudioStream_getFormat(Stream* s) { return s->settings.format; }
const char* AAudio_convertResultToText(std::int32_t) { return "fake result"; }

// Test hooks. A rate of 0 puts the phone's back.
void fake_aaudio_set_device_rate(std::int32_t rate) { deviceRate = rate ? rate : kPhoneRate; }
// The last stream's callback, run for `frames` more frames: its PCM is then all of theirs.
void fake_aaudio_run(int frames) {
    if (!last) return;
    const std::size_t channels = std::size_t(last->settings.channels);
    lastPcm.assign(std::size_t(frames) * channels, 0);
    for (int at = 0; at < frames; at += kFramesPerCallback) {
        const int count = frames - at < kFramesPerCallback ? frames - at : kFramesPerCallback;
        last->settings.data(last, last->settings.dataUser, lastPcm.data() + std::size_t(at) * channels, count);
    }
}
int fake_aaudio_open_streams() { return openStreams; }
int fake_aaudio_starts() { return starts; }
const std::int16_t* fake_aaudio_last_pcm(int* count) {
    *count = int(lastPcm.size());
    return lastPcm.data();
}
// The device takes the stream away, as an unplugged headset does.
void fake_aaudio_disconnect() {
    if (last && last->settings.error) last->settings.error(last, last->settings.errorUser, -899);
}
}
