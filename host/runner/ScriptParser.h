#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/runner/ScriptCommand.h"

namespace runner {

// Reads a whole script before anything runs: every fault is reported, as
// "FILE:LINE: message", and a script with any fault runs not at all.
class ScriptParser {
public:
    // The largest numbers a script may give; anything beyond is a fault of the line. A wait of
    // the maximum still counts its frames exactly (in 64 bits).
    static constexpr int kMaxWaitSeconds = 1'000'000'000;
    static constexpr int kMaxCoordinate = 1'000'000;
    static constexpr std::uint64_t kMaxMonkeyEvents = 1'000'000'000;

    struct Result {
        std::vector<ScriptCommand> commands;
        std::vector<std::string> errors;
        bool ok() const { return errors.empty(); }
    };

    static Result parse(std::string_view text, const std::string& fileName);
    // "-" reads standard input.
    static Result parseFile(const std::string& path);
};

}  // namespace runner
