#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A decoded sound as the mixer reads it: 16-bit samples, one or two channels interleaved, at the
// file's own rate (the mixer resamples as it plays, so a sound is decoded once for any pitch).
struct PcmSound {
    std::vector<std::int16_t> samples;
    int channels = 2;
    int sampleRate = 44100;

    long frames() const { return channels > 0 ? long(samples.size() / std::size_t(channels)) : 0; }
    double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

}  // namespace engine
