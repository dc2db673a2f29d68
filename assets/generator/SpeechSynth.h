#pragma once
// espeak-ng, started without a shell (the texts hold quotes): text in, samples out.

#include <optional>
#include <string>

#include "SampleBuffer.h"

class SpeechSynth {
public:
    static bool available();
    // Words per minute and pitch 0-99; nothing when the program cannot run.
    static std::optional<SampleBuffer> speak(const std::string& text, int wordsPerMinute, int pitch);
};
