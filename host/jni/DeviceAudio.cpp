/*
 * Connects the process's one mixer to whichever audio thread plays it. The host first asks for an
 * AAudio stream; if that is refused, its own thread pulls through nativePullAudio, and both ways
 * end in DeviceAudio::pull(). Control calls share outputLock, whereas the pulls take no lock here.
 */
#include "DeviceAudio.h"

#include <algorithm>
#include <iterator>
#include <mutex>

#include "AAudioOutput.h"
#include "LocalRef.h"
#include "engine/audio/PcmMixer.h"
#include "engine/base/Log.h"
#include "engine/core/HostClassPaths.h"

namespace {
constexpr const char* kTag = "DeviceAudio";
// 1024 stereo frames are 2048 samples, the most that one pass of nativePullAudio copies.
constexpr std::size_t kScratchFrames = 1024;

// One audio thread pulls at a time, so one scratch buffer serves every pull.
std::int16_t scratch[2 * kScratchFrames];

// Start, stop and restart may come from different threads; the stream's callback never waits for this.
std::mutex outputLock;

AAudioOutput& aaudioOutput() {
    // Built at the first call; the callers in this file hold outputLock while they use it.
    static AAudioOutput output;
    return output;
}

jboolean JNICALL nativeStartAudio(JNIEnv*, jclass) {
    std::lock_guard<std::mutex> hold(outputLock);
    return aaudioOutput().start() ? JNI_TRUE : JNI_FALSE;
}

void JNICALL nativeStopAudio(JNIEnv*, jclass) {
    std::lock_guard<std::mutex> hold(outputLock);
    aaudioOutput().stop();
}

void JNICALL nativePullAudio(JNIEnv* env, jclass, jshortArray pcm, jint sampleRate) {
    if (!pcm) return;
    const std::size_t count = std::size_t(env->GetArrayLength(pcm));
    // Works in whole frames: an array of 5000 samples is filled in passes of 2048, 2048 and 904.
    // An array of one sample or none skips the loop.
    for (std::size_t at = 0; at + 1 < count;) {
        const std::size_t frames = std::min((count - at) / 2, kScratchFrames);
        DeviceAudio::pull(scratch, 2 * frames, int(sampleRate));
        env->SetShortArrayRegion(pcm, jsize(at), jsize(2 * frames), scratch);
        at += 2 * frames;
    }
    // An odd last sample has no partner to form a frame, so it is set to silence rather than left
    // with old data.
    if (count % 2 == 1) {
        const jshort silence = 0;
        env->SetShortArrayRegion(pcm, jsize(count - 1), 1, &silence);
    }
}
}  // namespace

engine::PcmMixer& DeviceAudio::mixer() {
    static engine::PcmMixer* const mixer = new engine::PcmMixer;  // never destroyed, see the header
    return *mixer;
}

void DeviceAudio::keepPlaying() {
    std::lock_guard<std::mutex> hold(outputLock);
    aaudioOutput().restartIfLost();
}

void DeviceAudio::pull(std::int16_t* samples, std::size_t count, int sampleRate) {
    // The mixer counts frames, hence the half.
    mixer().pull(samples, count / 2, sampleRate);
}

bool DeviceAudio::registerNatives(JNIEnv* env) {
    const std::string& path = engine::HostClassPaths::get(engine::HostClass::Bridge);
    LocalRef<jclass> bridge(env, env->FindClass(path.c_str()));
    // Names and signatures must match the Java declarations exactly; "([SI)V" takes a short array
    // and an int and returns nothing.
    const JNINativeMethod methods[] = {
        {const_cast<char*>("nativeStartAudio"), const_cast<char*>("()Z"), reinterpret_cast<void*>(&nativeStartAudio)},
        {const_cast<char*>("nativeStopAudio"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeStopAudio)},
        {const_cast<char*>("nativePullAudio"), const_cast<char*>("([SI)V"), reinterpret_cast<void*>(&nativePullAudio)},
    };
    // A class that is not found leaves a Java exception pending, and RegisterNatives must not be
    // called with one. Either failure is cleared below, so the caller gets a plain false.
    if (env->ExceptionCheck() || !bridge ||
        env->RegisterNatives(bridge.get(), methods, jint(std::size(methods))) != JNI_OK || env->ExceptionCheck()) {
        env->ExceptionClear();
        engine::logError(kTag, "the host bridge class %s lacks the sound's native methods", path.c_str());
        return false;
    }
    return true;
}
