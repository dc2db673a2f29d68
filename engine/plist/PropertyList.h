#pragma once
// XML property lists: dict, array, string, integer, real, true, false, data
// (base64, decoded into a string of bytes) and date (kept as its text).
#include <string>

#include "engine/base/Value.h"

namespace engine {

class PropertyList {
public:
    // The value inside <plist>; the file is found through FileUtils (absolute
    // paths too). Missing or malformed input gives a null value, one warning
    // naming the file, line and reason, and the same text in `error`.
    static Value readFile(const std::string& file, std::string* error = nullptr);
    // As readFile, for text already in memory; `nameForErrors` stands for the file.
    static Value readString(const std::string& xml, const std::string& nameForErrors, std::string* error = nullptr);
    // The root dictionary, autoreleased; an empty one (and a warning) when the
    // file is missing, malformed or its root is not a dict.
    static Dictionary* readDictionary(const std::string& file);
};

}  // namespace engine
