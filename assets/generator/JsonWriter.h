#pragma once
// A small streaming JSON writer with fixed number formatting, so output bytes never vary.

#include <string>
#include <vector>

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(const std::string& name);
    JsonWriter& value(const std::string& text);
    JsonWriter& value(const char* text) { return value(std::string(text)); }
    JsonWriter& value(double number);
    JsonWriter& null();

    const std::string& text() const { return out_; }
    static std::string number(double value);
    static std::string quoted(const std::string& text);

private:
    void separate();

    std::string out_;
    std::vector<bool> needsComma_;
    bool afterKey_ = false;
};
