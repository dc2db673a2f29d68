#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/JsonWriter.h"

namespace runner {

// One trace object, built field by field: {"t":1.017,"ev":"scene","name":"Mainscreen"}.
class JsonLine {
public:
    // Every line starts with the engine time (three decimals) and the event's kind.
    JsonLine(double time, std::string_view event);

    JsonLine& text(std::string_view key, std::string_view value);
    JsonLine& texts(std::string_view key, const std::vector<std::string>& values);
    // Shortest text that reads back as the same float: 0.92f is 0.92, 1.0f is 1.
    JsonLine& number(std::string_view key, float value);
    JsonLine& number(std::string_view key, double value);
    JsonLine& integer(std::string_view key, long long value);
    JsonLine& boolean(std::string_view key, bool value);
    // A value that is already JSON.
    JsonLine& raw(std::string_view key, std::string_view json);

    std::string str() const { return json_.text() + "}"; }

private:
    engine::JsonWriter json_;
};

}  // namespace runner
