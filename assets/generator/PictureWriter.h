#pragma once
// "picture | file | WxH | art ...": placeholder art with its file name printed small.

#include <string>
#include <vector>

#include "GeneratorContext.h"

class PictureWriter {
public:
    static std::string write(const ManifestEntry& entry, const GeneratorContext& context);
    // The PNG bytes of a picture line; empty with a message in error when it cannot be drawn.
    static std::vector<unsigned char> render(const ManifestEntry& entry, std::string& error);
};
