#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/PcmAudioEngine.h"
#include "engine/audio/PcmMixer.h"

namespace runner {

namespace detail {
// Holds the mixer ahead of the engine that plays into it, so it is made before the engine and
// goes after it.
struct MixdownMixer {
    engine::PcmMixer mixer;
};
}  // namespace detail

// The headless sound: the device's own engine (PcmAudioEngine and its PcmMixer), pulled on the
// engine's clock instead of by an audio thread. Each update() pulls the mixer up to the engine's
// present, so every command is heard at the sample it was stamped with, exactly as a device
// whose pulls keep behind the engine hears it. With `keep` the samples are kept for
// `--audio-out`; without, they are pulled and dropped, so a long run does not grow.
class AudioMixdown : private detail::MixdownMixer, public engine::PcmAudioEngine {
public:
    static constexpr int kRate = engine::PcmMixer::kRate;

    AudioMixdown(std::function<double()> clock, bool keep);

    // Pulls up to the engine's present, then lets the engine hand on what waited.
    void update() override;

    // The mix from time 0 to now as a 16-bit stereo WAV file; false with the reason.
    bool write(const std::string& path, std::string& reason);
    // The mix so far: interleaved stereo at kRate, as the device's pull gives it.
    const std::vector<std::int16_t>& samples();

private:
    void pullUntilNow();

    bool keep_;
    std::int64_t pulled_ = 0;
    std::vector<std::int16_t> mix_;
};

}  // namespace runner
