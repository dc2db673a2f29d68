#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// JSON text written value by value; the writer puts the commas and tracks the nesting. The
// asset generator writes its skeleton files with it and the runner its trace lines.
class JsonWriter {
public:
    // Numbers print as the shortest text that reads back to the same value; with `decimals`,
    // rounded to that many places, trailing zeros dropped, so a file's bytes never depend on
    // the last bits of a computation.
    explicit JsonWriter(std::optional<int> decimals = std::nullopt) : decimals_(decimals) {}

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    // Infinity and NaN, which JSON cannot hold, are null.
    JsonWriter& value(double number);
    JsonWriter& value(float number);
    JsonWriter& integer(long long number);
    JsonWriter& boolean(bool truth);
    JsonWriter& null();
    // A value that is already JSON.
    JsonWriter& raw(std::string_view json);

    const std::string& text() const { return out_; }

    // The JSON string literal of UTF-8 text; bytes that are not UTF-8 become U+FFFD.
    static std::string quoted(std::string_view text);
    // `value` rounded to `decimals` places, trailing zeros and a bare point dropped ("0.25",
    // "3", never "-0").
    static std::string fixed(double value, int decimals);

private:
    void separate();
    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);
    template <typename T>
    JsonWriter& floating(T number);

    std::optional<int> decimals_;
    std::string out_;
    std::vector<bool> needsComma_;
    bool afterKey_ = false;
};

}  // namespace engine
