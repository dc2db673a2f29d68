/*
 * Builds sound cues by adding sine tones and shaped noise into a buffer whose length the caller
 * has set. A keyword picks the cue function, and the finished mix is then brought to a common
 * level and faded at its edges. Since the parts are added rather than stored, they can overlap
 * freely and their amplitudes only set the balance between them. Speech-like babble uses the same
 * tones but skips the fades.
 */
#include "ToneSynth.h"

#include <cmath>
#include <functional>
#include <map>

#include "NoiseSource.h"

namespace {

constexpr double twoPi = 2 * M_PI;
using Cue = std::function<void(SampleBuffer&, double)>;  // buffer and the cue's number argument

// A negative time counts as 0, because converting a negative double to an unsigned type is
// undefined. A note that would start after the end of a short cue thus gets no samples.
std::size_t sampleAt(double seconds) { return std::size_t(std::max(0.0, seconds) * SampleBuffer::rate); }

// The second, quieter partial at 2.76 times the pitch is not a whole multiple, which makes the
// sound metallic. It also fades faster, so the strike is brighter than the tail.
void bell(SampleBuffer& out, double start, double f, double length, double amplitude) {
    ToneSynth::tone(out, start, length, f, f, amplitude, 5);
    ToneSynth::tone(out, start, length * 0.6, f * 2.76, f * 2.76, amplitude * 0.3, 9);
}

void noise(SampleBuffer& out, double start, double length, double amplitude, double smooth, std::uint32_t seed) {
    NoiseSource source(seed);
    double low = 0;
    const std::size_t first = sampleAt(start), count = sampleAt(length);
    for (std::size_t i = 0; i < count; ++i) {
        // A one-pole low-pass filter: low moves a part of the way to each new value. A smooth near
        // 1 keeps the noise sharp, and 0.08 leaves a dull rumble.
        low += (source.next() - low) * smooth;
        // Half a sine wave, so the noise starts and ends at silence without a click.
        const double envelope = std::sin(M_PI * double(i) / count);
        out.add(first + i, low * amplitude * envelope);
    }
}

void click(SampleBuffer& out, double f) {
    ToneSynth::tone(out, 0, 0.12, f > 0 ? f : 880, f > 0 ? f * 1.5 : 1320, 0.8, 35);
    noise(out, 0, 0.01, 0.4, 0.9, 7);
}

void pop(SampleBuffer& out, double) {
    ToneSynth::tone(out, 0, 0.18, 300, 900, 0.9, 10);
    bell(out, 0.2, 1568, 0.35, 0.4);
}

void chime(SampleBuffer& out, double) {
    const double notes[] = {1046.5, 1318.5, 1568.0};
    // The notes start 0.12 s apart and each rings to the end of the buffer, so they build up a
    // chord.
    for (int i = 0; i < 3; ++i) bell(out, i * 0.12, notes[i], out.seconds() - i * 0.12, 0.5);
}

void whirr(SampleBuffer& out, double) {
    double t = 0, rate = 40;
    while (t < out.seconds() - 0.05) {
        // The seed comes from the time, so ticks do not all repeat one burst of noise.
        noise(out, t, 0.012, 0.6, 0.7, std::uint32_t(t * 1000) + 3);
        ToneSynth::tone(out, t, 0.02, 700, 600, 0.3, 60);
        // The ticks slow down like a wheel running out: the gap grows from about 25 ms towards 125
        // ms, where the floor of 8 per second holds it.
        rate = std::max(8.0, rate * 0.96);
        t += 1 / rate;
    }
    ToneSynth::tone(out, 0, out.seconds(), 110, 70, 0.2, 1.5);
}

void thud(SampleBuffer& out, double) {
    ToneSynth::tone(out, 0, out.seconds(), 90, 60, 0.9, 8);
    noise(out, 0, 0.08, 0.5, 0.2, 11);
    ToneSynth::tone(out, 0.1, 0.3, 500, 420, 0.15, 6);
}

void boing(SampleBuffer& out, double) {
    const std::size_t n = out.size();
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / SampleBuffer::rate;
        // The pitch falls from 600 to 200 Hz over the buffer, with a wobble of 40 Hz either way,
        // 12 times a second.
        const double f = 600 - 400 * t / out.seconds() + 40 * std::sin(twoPi * 12 * t);
        // Phase is summed sample by sample because the pitch changes; sin(twoPi * f * t) would
        // give wrong pitches and jumps.
        phase += twoPi * f / SampleBuffer::rate;
        out.add(i, 0.7 * std::sin(phase) * std::exp(-3 * t));
    }
}

void hiss(SampleBuffer& out, double) {
    NoiseSource source(19);
    double previous = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double value = source.next();
        const double envelope = std::sin(M_PI * double(i) / out.size());
        // The difference between neighbouring noise values removes the low frequencies and leaves
        // the hiss.
        out.add(i, (value - previous) * 0.4 * envelope);
        previous = value;
    }
}

void knock(SampleBuffer& out, double) {
    for (double start : {0.0, 0.2}) {
        ToneSynth::tone(out, start, 0.12, 420, 380, 0.8, 40);
        ToneSynth::tone(out, start, 0.08, 840, 800, 0.3, 50);
        noise(out, start, 0.015, 0.4, 0.5, 23);
    }
}

void squish(SampleBuffer& out, double f) {
    const double base = f > 0 ? f : 400;
    noise(out, 0, out.seconds(), 0.5, 0.08, 29);
    ToneSynth::tone(out, 0, out.seconds(), base, base / 2, 0.5, 5);
}

void bloop(SampleBuffer& out, double) {
    ToneSynth::tone(out, 0, 0.25, 220, 130, 0.8, 6);
    ToneSynth::tone(out, 0.28, 0.3, 180, 100, 0.7, 6);
}

void spring(SampleBuffer& out, double) {
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / SampleBuffer::rate;
        // The pitch swings around 450 Hz three times a second, and the swing dies away along with
        // the loudness.
        const double f = 450 + 250 * std::sin(twoPi * 3 * t) * std::exp(-1.5 * t);
        phase += twoPi * f / SampleBuffer::rate;
        out.add(i, 0.7 * std::sin(phase) * std::exp(-2 * t));
    }
}

void sweep(SampleBuffer& out, bool up) {
    ToneSynth::tone(out, 0, out.seconds(), up ? 300 : 1200, up ? 1200 : 300, 0.7, 2);
}

void ring(SampleBuffer& out, double) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / SampleBuffer::rate;
        // Switches between two pitches 16 times a second, each held for 1/32 s, while hammer
        // pulses the loudness at the same rate.
        const double f = std::fmod(t * 16, 1.0) < 0.5 ? 1500 : 1800;
        const double hammer = 0.5 + 0.5 * std::sin(twoPi * 16 * t);
        out.add(i, 0.5 * std::sin(twoPi * f * t) * hammer);
    }
}

void sparkle(SampleBuffer& out, double) {
    const double scale[] = {1568, 1760, 2093, 2349, 2637, 3136};
    NoiseSource pick(31);
    for (double t = 0; t < out.seconds() - 0.2; t += 0.06) {
        // Maps a value from -1 up to 1 onto the six notes: 0 gives note 3. A value of exactly 1
        // would give 6, which the remainder turns back into 0.
        const int note = int((pick.next() + 1) * 3) % 6;
        bell(out, t, scale[note], 0.3, 0.35);
    }
}

void fanfare(SampleBuffer& out, double) {
    const double notes[] = {523.3, 659.3, 784.0, 1046.5};
    for (int i = 0; i < 4; ++i) {
        // The first three notes last 0.18 s but start 0.15 s apart, so they overlap slightly; the
        // last one is held to the end with a slower decay.
        const double start = i * 0.15, length = i == 3 ? out.seconds() - start : 0.18;
        ToneSynth::tone(out, start, length, notes[i], notes[i], 0.5, i == 3 ? 1.2 : 4);
        ToneSynth::tone(out, start, length, notes[i] * 2, notes[i] * 2, 0.15, i == 3 ? 1.5 : 5);
    }
}

// A steady sawtooth with a little wobble; no envelope so it loops without a gap.
void buzz(SampleBuffer& out, double f) {
    const double base = f > 0 ? f : 200;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / SampleBuffer::rate;
        // Here phase counts whole cycles, not radians, so its fraction runs from 0 to 1 and is
        // stretched to -1 to 1 for the sawtooth.
        phase += (base + 12 * std::sin(twoPi * 7 * t)) / SampleBuffer::rate;
        out.add(i, 0.4 * (2 * std::fmod(phase, 1.0) - 1));
    }
}

// Built once, on first use. The sweep is not in the table because it takes a direction word
// instead of a number.
const std::map<std::string, Cue>& cues() {
    static const std::map<std::string, Cue> table = {
        {"click", click},   {"pop", pop},   {"chime", chime},     {"whirr", whirr},     {"thud", thud},
        {"boing", boing},   {"hiss", hiss}, {"knock", knock},     {"squish", squish},   {"bloop", bloop},
        {"spring", spring}, {"ring", ring}, {"sparkle", sparkle}, {"fanfare", fanfare}, {"buzz", buzz},
    };
    return table;
}

}  // namespace

// Adds the tone to what is already in the buffer. Its length is not cut to the buffer here, so
// indexes past the end can reach out.add. With a decay of 5 the level is down to about 37% after
// 0.2 s.
void ToneSynth::tone(SampleBuffer& out, double start, double length, double f0, double f1, double amplitude,
                     double decay) {
    const std::size_t first = sampleAt(start), count = sampleAt(length);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / SampleBuffer::rate;
        phase += twoPi * (f0 + (f1 - f0) * double(i) / count) / SampleBuffer::rate;
        // A 4 ms ramp at the start keeps the tone from beginning with a click.
        const double attack = std::min(1.0, t / 0.004);
        out.add(first + i, amplitude * attack * std::exp(-decay * t) * std::sin(phase));
    }
}

bool ToneSynth::cue(const std::vector<std::string>& words, SampleBuffer& out) {
    if (words.empty()) return false;
    if (words[0] == "sweep") {
        // Rises unless the second word is exactly "down".
        sweep(out, words.size() < 2 || words[1] != "down");
    } else {
        const auto found = cues().find(words[0]);
        if (found == cues().end()) return false;
        // A missing or non-numeric argument becomes 0, which the cues that take a pitch replace
        // with their own default.
        found->second(out, words.size() > 1 ? std::atof(words[1].c_str()) : 0);
    }
    // Levelling comes first, so the peak is measured before the fades. The buzz has no fade-out,
    // since a dip at its end would be heard at each loop.
    out.normalise(0.8);
    out.fadeIn(0.003);
    if (words[0] != "buzz") out.fadeOut(0.01);
    return true;
}

void ToneSynth::babble(SampleBuffer& out, int syllables, double pitch) {
    // Each syllable sounds for 80% of its step and leaves a gap: 10 syllables in 2 s give 0.16 s
    // of tone every 0.2 s. The lower limit of 1 avoids a division by zero.
    const double step = out.seconds() / std::max(1, syllables);
    const double base = 140 + pitch * 2.5;
    for (int i = 0; i < syllables; ++i) {
        // Moves the pitch up to 15% either way, so the syllables do not sound alike. A pitch of 45
        // gives a base of 252.5 Hz.
        const double f = base * (1 + 0.15 * std::sin(i * 1.9));
        tone(out, i * step, step * 0.8, f, f * 0.9, 0.6, 4);
        tone(out, i * step, step * 0.8, f * 2, f * 1.8, 0.2, 6);
    }
    out.normalise(0.7);
}
