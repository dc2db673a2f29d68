/*
 * Builds one trace line on a JsonWriter; each method adds a field and returns the line, so calls
 * can be chained.
 */
#include "host/runner/JsonLine.h"

#include <cstdio>

namespace runner {

JsonLine::JsonLine(double time, std::string_view event) {
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%.3f", time);
    // The time goes in as ready text to keep its three decimals. The object is left open here and
    // str() adds the closing brace, so fields can be added until then.
    json_.beginObject().key("t").raw(stamp).key("ev").value(event);
}

JsonLine& JsonLine::text(std::string_view name, std::string_view value) {
    json_.key(name).value(value);
    return *this;
}

JsonLine& JsonLine::texts(std::string_view name, const std::vector<std::string>& values) {
    json_.key(name).beginArray();
    for (const std::string& value : values) json_.value(value);
    json_.endArray();
    return *this;
}

JsonLine& JsonLine::number(std::string_view name, float value) {
    json_.key(name).value(value);
    return *this;
}

JsonLine& JsonLine::number(std::string_view name, double value) {
    json_.key(name).value(value);
    return *this;
}

JsonLine& JsonLine::integer(std::string_view name, long long value) {
    json_.key(name).integer(value);
    return *this;
}

JsonLine& JsonLine::boolean(std::string_view name, bool value) {
    json_.key(name).boolean(value);
    return *this;
}

// Nothing is checked here: text that isn't valid JSON would spoil the whole line.
JsonLine& JsonLine::raw(std::string_view name, std::string_view json) {
    json_.key(name).raw(json);
    return *this;
}

}  // namespace runner
