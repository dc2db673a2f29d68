#pragma once
// Mono CBR MP3 through libmp3lame. The first frame is LAME's Info frame (frame count, encoder
// delay and padding), as real encoders write it: a reader tells a file cut short by it.

#include <vector>

#include "SampleBuffer.h"

class Mp3Encoder {
public:
    static std::vector<unsigned char> encode(const SampleBuffer& audio);
};
