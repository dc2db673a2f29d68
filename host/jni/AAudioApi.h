#pragma once
// The few AAudio calls the module makes, declared from the NDK's reference so the library
// builds for every API level and finds them at run time (libaaudio.so exists from Android 8.0).
#include <cstdint>

struct AAudioStreamBuilderStruct;
struct AAudioStreamStruct;

namespace aaudio {

using Builder = AAudioStreamBuilderStruct;
using Stream = AAudioStreamStruct;
using Result = std::int32_t;

constexpr Result kOk = 0;
constexpr std::int32_t kFormatPcmI16 = 1;
constexpr std::int32_t kPerformanceModeLowLatency = 12;
constexpr std::int32_t kCallbackContinue = 0;

using DataCallback = std::int32_t (*)(Stream* stream, void* userData, void* audioData, std::int32_t numFrames);
using ErrorCallback = void (*)(Stream* stream, void* userData, Result error);

// The functions by their library names, looked up with dlsym.
struct Api {
    Result (*createStreamBuilder)(Builder** builder);
    void (*setChannelCount)(Builder* builder, std::int32_t channelCount);
    void (*setFormat)(Builder* builder, std::int32_t format);
    void (*setPerformanceMode)(Builder* builder, std::int32_t mode);
    void (*setDataCallback)(Builder* builder, DataCallback callback, void* userData);
    void (*setErrorCallback)(Builder* builder, ErrorCallback callback, void* userData);
    Result (*openStream)(Builder* builder, Stream** stream);
    Result (*deleteBuilder)(Builder* builder);
    Result (*requestStart)(Stream* stream);
    Result (*requestStop)(Stream* stream);
    Result (*close)(Stream* stream);
    std::int32_t (*getSampleRate)(Stream* stream);
    std::int32_t (*getChannelCount)(Stream* stream);
    std::int32_t (*getFormat)(Stream* stream);
    const char* (*convertResultToText)(Result result);
};

}  // namespace aaudio
