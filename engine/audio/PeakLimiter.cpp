#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kReleaseSeconds = 0.1;
// Closer to 1 than this the gain is 1: a step of well under one 16-bit level.
constexpr double kSettled = 1e-6;
}  // namespace

PeakLimiter::PeakLimiter(int sampleRate)
    : release_(1.0 - std::exp(-1.0 / (kReleaseSeconds * std::max(sampleRate, 1)))) {}

void PeakLimiter::process(float* stereo, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        float* sample = stereo + 2 * frame;
        const double peak = std::max(std::fabs(sample[0]), std::fabs(sample[1]));
        // Recover first, then hold this frame at the ceiling if the recovered gain would pass it.
        gain_ = gain_ > 1.0 - kSettled ? 1.0 : gain_ + (1.0 - gain_) * release_;
        if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
        if (gain_ == 1.0) continue;
        sample[0] = float(sample[0] * gain_);
        sample[1] = float(sample[1] * gain_);
    }
}

}  // namespace engine
