/*
 * Builds JSON text by appending to one string, placing the commas itself. A stack holds, for each
 * open object or array, whether the next item needs a comma, and a flag marks that a key has just
 * been written. Values of all kinds end in raw, which calls separate before appending. Calls must
 * come in a valid order, with each begin matched by its end, as the nesting is not checked.
 */
#include "engine/base/JsonWriter.h"

#include <cmath>
#include <cstdio>

#include "engine/base/NumberText.h"
#include "engine/base/Utf8.h"

namespace engine {
namespace {

void appendEscaped(std::string& out, char c) {
    switch (c) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        case '\b': out += "\\b"; return;
        case '\f': out += "\\f"; return;
        default: break;
    }
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned char>(c));
    out += buffer;
}

}  // namespace

// Called before every item. A value after a key takes no comma, since the key already placed it:
// key a, 1, key b, 2 gives "a":1,"b":2 inside the braces.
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

JsonWriter& JsonWriter::open(char bracket) {
    // This marks the parent as holding an item, so it must come before the push, which starts the
    // new level without a comma.
    separate();
    out_ += bracket;
    needsComma_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
    needsComma_.pop_back();
    out_ += bracket;
    return *this;
}

JsonWriter& JsonWriter::beginObject() { return open('{'); }
JsonWriter& JsonWriter::endObject() { return close('}'); }
JsonWriter& JsonWriter::beginArray() { return open('['); }
JsonWriter& JsonWriter::endArray() { return close(']'); }

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    out_ += quoted(name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) { return raw(quoted(text)); }

// JSON has no NaN or infinity, so those become null.
template <typename T>
JsonWriter& JsonWriter::floating(T number) {
    if (!std::isfinite(number)) return null();
    return raw(decimals_ ? fixed(number, *decimals_) : NumberText::format(number));
}

JsonWriter& JsonWriter::value(double number) { return floating(number); }
JsonWriter& JsonWriter::value(float number) { return floating(number); }

JsonWriter& JsonWriter::integer(long long number) { return raw(std::to_string(number)); }
JsonWriter& JsonWriter::boolean(bool truth) { return raw(truth ? "true" : "false"); }
JsonWriter& JsonWriter::null() { return raw("null"); }

// The text goes in unescaped and must already be one complete JSON value.
JsonWriter& JsonWriter::raw(std::string_view json) {
    separate();
    out_ += json;
    return *this;
}

std::string JsonWriter::quoted(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\')
                appendEscaped(out, text[i]);
            else
                out += text[i];
            ++i;
        } else if (const std::size_t n = utf8Length(text, i)) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            // A byte that starts no valid UTF-8 sequence is replaced by U+FFFD, and reading
            // resumes at the very next byte, so the output stays valid.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out + "\"";
}

std::string JsonWriter::fixed(double value, int decimals) {
    // The largest double has 309 digits before the point, so large values fit too.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // Zeros are cut only after a point, so "100" keeps its own. With two decimals 2.5 goes from
    // "2.50" to "2.5", and -0.001 from "-0.00" to "-0", then "0".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

}  // namespace engine
