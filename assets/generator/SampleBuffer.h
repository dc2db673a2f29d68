/*
 * Holds generated sound for mixing and trimming. Lengths in seconds become sample counts through
 * rate, and the edits work in place. Mixing does not clamp, so sums can leave -1..1 until
 * normalise() scales them.
 */
#pragma once
// Mono audio as floats in -1..1 at one sample rate, with the few edits the writers need.

#include <algorithm>
#include <cmath>
#include <vector>

class SampleBuffer {
public:
    static constexpr int rate = 22050;

    explicit SampleBuffer(double seconds = 0) : samples_(std::size_t(std::lround(seconds * rate)), 0.0f) {}

    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t size() const { return samples_.size(); }
    double seconds() const { return double(samples_.size()) / rate; }

    // Samples past the end are dropped, so a sound may run over the buffer's length.
    void add(std::size_t index, double value) {
        if (index < samples_.size()) samples_[index] += float(value);
    }

    // Exactly this long: silence appended, or the tail cut with a short fade.
    void fitTo(double seconds) {
        const std::size_t wanted = std::size_t(std::lround(seconds * rate));
        const bool cut = samples_.size() > wanted;
        samples_.resize(wanted, 0.0f);
        // Without the fade, the cut could end on a loud sample and click.
        if (cut) fadeOut(0.02);
    }

    void fadeIn(double seconds) {
        const std::size_t n = std::min(samples_.size(), std::size_t(seconds * rate));
        for (std::size_t i = 0; i < n; ++i) samples_[i] *= float(double(i) / n);
    }

    void fadeOut(double seconds) {
        const std::size_t n = std::min(samples_.size(), std::size_t(seconds * rate));
        // Counts back from the end, so the last sample becomes 0.
        for (std::size_t i = 0; i < n; ++i) samples_[samples_.size() - 1 - i] *= float(double(i) / n);
    }

    void normalise(double peak) {
        float loudest = 0;
        for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
        // Silence is left alone, which avoids dividing by zero.
        if (loudest <= 0) return;
        // A loudest sample of 0.5 and a peak of 0.9 give a gain of 1.8.
        for (float& s : samples_) s *= float(peak / loudest);
    }

private:
    std::vector<float> samples_;
};
