#pragma once
// gzip through zlib (its header carries no time stamp, so the bytes are the same each run).

#include <vector>

class GzipCompressor {
public:
    static std::vector<unsigned char> compress(const std::vector<unsigned char>& bytes);
};
