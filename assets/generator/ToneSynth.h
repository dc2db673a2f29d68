#pragma once
// Short synthesized cues by keyword (click, chime, whirr, hiss, ring, buzz, ...) and a
// babble of tones that stands in for speech when no speech synthesizer is installed.

#include <string>
#include <vector>

#include "SampleBuffer.h"

class ToneSynth {
public:
    // Fills the buffer (already as long as the cue) with cue words[0]; false when unknown.
    static bool cue(const std::vector<std::string>& words, SampleBuffer& out);
    static void babble(SampleBuffer& out, int syllables, double pitch);
    // A sine tone sweeping from f0 to f1, decaying at the given rate per second.
    static void tone(SampleBuffer& out, double start, double length, double f0, double f1, double amplitude,
                     double decay);
};
