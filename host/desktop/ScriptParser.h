#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "host/desktop/ScriptCommand.h"

namespace desktop {

// Reads a whole script before anything runs: every fault is reported, as
// "FILE:LINE: message", and a script with any fault runs not at all.
class ScriptParser {
public:
    struct Result {
        std::vector<ScriptCommand> commands;
        std::vector<std::string> errors;
        bool ok() const { return errors.empty(); }
    };

    static Result parse(std::string_view text, const std::string& fileName);
    // "-" reads standard input.
    static Result parseFile(const std::string& path);
};

}  // namespace desktop
