#pragma once
// "narration | file | seconds | text" and "voice | file | seconds | pitch | text": spoken by
// espeak-ng at a speed that fits the length, then padded or cut to exactly that length.
// Without espeak-ng the file is a babble of tones of the same length.

#include <string>

#include "GeneratorContext.h"
#include "SampleBuffer.h"

class SpeechWriter {
public:
    static std::string write(const ManifestEntry& entry, const GeneratorContext& context);
    static SampleBuffer spoken(const std::string& text, double seconds, int pitch, int slowestSpeed);
};
