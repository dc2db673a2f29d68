#include "host/runner/AudioMixdown.h"

#include <algorithm>
#include <cmath>

#include "host/runner/WavWriter.h"

namespace runner {
namespace {
constexpr std::size_t kScratchFrames = 1024;
}  // namespace

AudioMixdown::AudioMixdown(std::function<double()> clock, bool keep)
    : engine::PcmAudioEngine(mixer, std::move(clock)), keep_(keep) {}

void AudioMixdown::update() {
    pullUntilNow();
    engine::PcmAudioEngine::update();
}

// Up to the frame the engine stamps its commands with, so a command made now lands on the first
// frame of the next pull.
void AudioMixdown::pullUntilNow() {
    const std::int64_t until = presentFrame();
    std::int16_t scratch[2 * kScratchFrames];
    while (pulled_ < until) {
        const auto frames = std::size_t(std::min<std::int64_t>(until - pulled_, kScratchFrames));
        if (keep_) {
            mix_.resize(mix_.size() + 2 * frames);
            mixer.pull(mix_.data() + mix_.size() - 2 * frames, frames);
        } else {
            mixer.pull(scratch, frames);
        }
        pulled_ += std::int64_t(frames);
    }
}

const std::vector<std::int16_t>& AudioMixdown::samples() {
    pullUntilNow();
    return mix_;
}

bool AudioMixdown::write(const std::string& path, std::string& reason) {
    return WavWriter::write(path, samples(), kRate, reason);
}

}  // namespace runner
