#pragma once
#include <vector>

namespace runner {

// A sound file decoded by SDL_mixer into the mixdown's format: interleaved stereo floats at
// AudioMixdown::kRate frames per second.
struct DecodedSound {
    std::vector<float> samples;
    long frames() const { return long(samples.size() / 2); }
};

}  // namespace runner
