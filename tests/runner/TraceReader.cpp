/*
 * Turns trace text into one TraceEvent per line by parsing each line as JSON with simdjson. A bad
 * line does not stop the reading: it becomes an event that holds the parser's error.
 */
#include "TraceReader.h"

#include <simdjson.h>
#include <sstream>

namespace runner_test {
namespace {

// Calls itself for array items, so ["a","b"] becomes "a,b"; numbers, booleans and null keep their
// JSON spelling.
std::string textOf(simdjson::dom::element value) {
    switch (value.type()) {
        case simdjson::dom::element_type::STRING: return std::string(std::string_view(value));
        case simdjson::dom::element_type::ARRAY: {
            std::string joined;
            for (simdjson::dom::element item : simdjson::dom::array(value))
                joined += (joined.empty() ? "" : ",") + textOf(item);
            return joined;
        }
        default: return simdjson::minify(value);
    }
}

TraceEvent parseLine(simdjson::dom::parser& parser, const std::string& line) {
    TraceEvent event;
    event.line = line;
    simdjson::dom::object object;
    // Asking for an object also turns away valid JSON of another type, such as a bare number.
    if (auto error = parser.parse(line).get(object)) {
        event.field["error"] = simdjson::error_message(error);
        return event;
    }
    for (auto [key, value] : object) event.field[std::string(key)] = textOf(value);
    double t = -1;
    // A missing or non-numeric "t" leaves the default of -1.
    if (!object["t"].get(t)) event.t = t;
    std::string_view ev;
    if (!object["ev"].get(ev)) event.ev = std::string(ev);
    return event;
}

}  // namespace

std::vector<TraceEvent> readTrace(const std::string& text) {
    // One parser serves all lines; its next parse overwrites the last document, so parseLine
    // copies everything into strings.
    simdjson::dom::parser parser;
    std::vector<TraceEvent> events;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) events.push_back(parseLine(parser, line));
    return events;
}

}  // namespace runner_test
