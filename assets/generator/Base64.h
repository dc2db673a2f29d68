#pragma once
// Standard base64 with padding, on one line.

#include <string>
#include <vector>

class Base64 {
public:
    static std::string encode(const std::vector<unsigned char>& bytes);
};
