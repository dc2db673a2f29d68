#pragma once
// The module's sound on the device: one mixer for the process, played either by AAudio's own
// thread (AAudioOutput) or pulled by the host's audio thread. The Java glue's entries on the
// bridge class:
//
//   static native boolean nativeStartAudio()  AAudio plays the sound: true; false: the host pulls
//   static native void nativeStopAudio()      the AAudio stream stops (the activity pauses)
//   static native void nativePullAudio(short[] pcm, int sampleRate)   interleaved stereo, 16-bit,
//                                             at the output's rate (the device's own)
//
// Start and stop may come from any thread. The pull comes from one audio thread at a time (an
// AudioTrack's writer thread); it takes no lock, allocates nothing and logs nothing: it may run
// on a thread of high priority while the engine's thread is busy.
#include <cstddef>
#include <cstdint>
#include <jni.h>

namespace engine {
class PcmMixer;
}

class DeviceAudio {
public:
    // Lives as long as the process: an audio thread may still pull after the module shuts down.
    static engine::PcmMixer& mixer();
    // Fills `samples` (an even count: left, right, ...) from the mixer at `sampleRate` Hz.
    static void pull(std::int16_t* samples, std::size_t count, int sampleRate);
    // The AAudio stream, if any, opened again after the device took it away. Engine's thread.
    static void keepPlaying();
    // Binds the three methods on the bridge class. False, with a log line, when it lacks them.
    static bool registerNatives(JNIEnv* env);
};
