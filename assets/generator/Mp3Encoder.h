#pragma once
// Mono CBR MP3 through libmp3lame, without a tag frame so the stream starts with a frame sync.

#include <vector>

#include "SampleBuffer.h"

class Mp3Encoder {
public:
    static std::vector<unsigned char> encode(const SampleBuffer& audio);
};
