#pragma once

namespace engine {

// Keeps a stereo mix under full scale: music, narration and effects together may add up past
// it, and a clamped sample is a click. A frame above the ceiling lowers the gain at once to just
// reach the ceiling (so no sample ever passes it); the gain then recovers smoothly over about a
// tenth of a second. Below the ceiling and once recovered the mix passes unchanged.
class PeakLimiter {
public:
    static constexpr float kCeiling = 0.94f;  // about -0.5 dB of full scale

    explicit PeakLimiter(int sampleRate = 44100);
    void process(float* stereo, int frames);

private:
    // In double: a float gain stalls short of 1 once each step is below its precision.
    double release_;
    double gain_ = 1.0;
};

}  // namespace engine
