#pragma once
#include <cstdint>

#include "engine/audio/PcmMixer.h"

namespace runner {

// The device's mixer played on SDL's audio device, at the device's own rate: in the desktop window SDL's audio thread
// pulls it from the device's callback, in a page SDL's web audio does (on the page's one
// thread). The callback only pulls: no lock the engine holds, no allocation, no log. Without a
// device the mixer is not pulled and nothing is heard; the engine keeps working on its clock.
class SdlAudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens and starts the device. On failure it logs one line and returns false.
    bool open();
    // The mixer the engine plays into; it outlives the device's callback.
    engine::PcmMixer& mixer() { return mixer_; }

private:
    static void fill(void* output, std::uint8_t* stream, int bytes);

    engine::PcmMixer mixer_;
    std::uint32_t device_ = 0;
    int rate_ = engine::PcmMixer::kRate;  // the device's; set before its callback runs
    bool subsystem_ = false;
};

}  // namespace runner
