#pragma once
// The module's sound on the device: one mixer for the process, which the host's audio thread
// pulls. The Java glue's entry is
//
//   static native void nativePullAudio(short[] pcm)   interleaved stereo, 16-bit, 44100 Hz
//
// on the bridge class, from one audio thread at a time (an AudioTrack's writer thread). The pull
// takes no lock, allocates nothing and logs nothing: it may run on a thread of high priority
// while the engine's thread is busy.
#include <jni.h>

#include <cstddef>
#include <cstdint>

namespace engine {
class PcmMixer;
}

class DeviceAudio {
public:
    // Lives as long as the process: an audio thread may still pull after the module shuts down.
    static engine::PcmMixer& mixer();
    // Fills `samples` (an even count: left, right, ...) from the mixer.
    static void pull(std::int16_t* samples, std::size_t count);
    // Binds nativePullAudio on the bridge class. False, with a log line, when it lacks it.
    static bool registerNatives(JNIEnv* env);
};
