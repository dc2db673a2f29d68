#include "host/runner/JsonLine.h"

#include <cmath>
#include <cstdio>

#include "engine/base/NumberText.h"
#include "engine/base/Utf8.h"

namespace runner {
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

template <typename T>
std::string shortest(T value) {
    if (!std::isfinite(value)) return "null";
    return engine::NumberText::format(value);
}

}  // namespace

JsonLine::JsonLine(double time, std::string_view event) {
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "{\"t\":%.3f", time);
    body_ = stamp;
    text("ev", event);
}

void JsonLine::key(std::string_view name) {
    body_ += ',';
    body_ += quoted(name);
    body_ += ':';
}

JsonLine& JsonLine::text(std::string_view name, std::string_view value) { return raw(name, quoted(value)); }

JsonLine& JsonLine::texts(std::string_view name, const std::vector<std::string>& values) {
    std::string array = "[";
    for (std::size_t i = 0; i < values.size(); ++i) array += (i ? "," : "") + quoted(values[i]);
    return raw(name, array + "]");
}

JsonLine& JsonLine::number(std::string_view name, float value) { return raw(name, shortest(value)); }
JsonLine& JsonLine::number(std::string_view name, double value) { return raw(name, shortest(value)); }
JsonLine& JsonLine::integer(std::string_view name, long long value) { return raw(name, std::to_string(value)); }
JsonLine& JsonLine::boolean(std::string_view name, bool value) { return raw(name, value ? "true" : "false"); }

JsonLine& JsonLine::raw(std::string_view name, std::string_view json) {
    key(name);
    body_ += json;
    return *this;
}

std::string JsonLine::quoted(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\')
                appendEscaped(out, text[i]);
            else
                out += text[i];
            ++i;
        } else if (const std::size_t n = engine::utf8Length(text, i)) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out + "\"";
}

}  // namespace runner
