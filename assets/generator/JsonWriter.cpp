/*
 * Builds JSON text in one string as the calls arrive. Keys, values and opening brackets first pass
 * through separate(), which uses a stack with one flag per open container to decide whether a
 * comma is due.
 */
#include "JsonWriter.h"

#include <cmath>
#include <cstdio>

// A value right after its key takes no comma, and the first item in a container only sets the
// flag. So key("a"), value(1), key("b") in a new object gives "a":1,"b": as text.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!needsComma_.empty()) {
        if (needsComma_.back()) out_ += ',';
        needsComma_.back() = true;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    needsComma_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    // Drops the flag of the container being closed, so each end call needs a matching begin before
    // it.
    needsComma_.pop_back();
    out_ += '}';
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    needsComma_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    needsComma_.pop_back();
    out_ += ']';
    return *this;
}

JsonWriter& JsonWriter::key(const std::string& name) {
    separate();
    out_ += quoted(name) + ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(const std::string& text) {
    separate();
    out_ += quoted(text);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    separate();
    out_ += JsonWriter::number(number);
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    out_ += "null";
    return *this;
}

std::string JsonWriter::number(double value) {
    // Without this, -0.00003 would print as "-0.0000" and be trimmed to "-0".
    if (std::fabs(value) < 0.00005) return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    // The four decimals guarantee a point, where the trimming of zeros stops: 100 goes from
    // "100.0000" to "100." and then to "100".
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string JsonWriter::quoted(const std::string& text) {
    std::string result = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') result += '\\';
        result += c;
    }
    return result + '"';
}
