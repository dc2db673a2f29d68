#pragma once
// Reads a runner trace back, checking that every line is one strict JSON object.
#include <map>
#include <string>
#include <vector>

namespace runner_test {

struct TraceEvent {
    std::string line;  // as written
    double t = -1;
    std::string ev;
    // Every field as text: strings unescaped, numbers and booleans as written
    // by a JSON printer, arrays of strings joined with ",".
    std::map<std::string, std::string> field;
};

// Lines that are not JSON objects come back with an empty `ev` and the parser's complaint in field["error"].
std::vector<TraceEvent> readTrace(const std::string& text);

}  // namespace runner_test
