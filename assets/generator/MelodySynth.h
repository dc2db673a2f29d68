#pragma once
// Plays a melody written as note names ("C5 E5 G5:2 R") over a soft bass, repeated to length.

#include <string>
#include <vector>

#include "SampleBuffer.h"

class MelodySynth {
public:
    struct Note {
        double frequency = 0;  // 0 is a rest
        double beats = 1;
    };

    static std::vector<Note> parse(const std::vector<std::string>& words);
    static double frequency(const std::string& name);  // "A4" = 440; 0 when not a note
    static void render(const std::vector<Note>& melody, double beatsPerMinute, SampleBuffer& out);
};
