#pragma once
// "picture | file | WxH | art ...": stand-in art, with its file name printed small when captions are asked for.

#include <string>
#include <vector>

#include "GeneratorContext.h"

class PictureWriter {
public:
    static std::string write(const ManifestEntry& entry, const GeneratorContext& context);
    // The PNG bytes of a picture line; empty with a message in error when it cannot be drawn.
    static std::vector<unsigned char> render(const ManifestEntry& entry, std::string& error, bool captions);
};
