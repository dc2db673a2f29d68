#include "engine/base/LogQuote.h"

namespace engine {
namespace {

// The length of the valid UTF-8 sequence at `at` (overlong forms, surrogates and values past
// U+10FFFF are not valid); 0 when the byte there does not start one.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    if (length == 0 || at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

void appendEscaped(std::string& out, unsigned char c) {
    static const char digits[] = "0123456789ABCDEF";
    switch (c) {
        case '\'': out += "\\'"; return;
        case '\\': out += "\\\\"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: break;
    }
    if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
        return;
    }
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 0xF];
}

// Appends the escaped text, at most `limit` characters of it; true when some was left out.
bool escapeInto(std::string& out, std::string_view text, std::size_t limit) {
    std::size_t at = 0;
    for (std::size_t shown = 0; at < text.size() && shown < limit; ++shown) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        const std::size_t sequence = c >= 0x80 ? utf8Length(text, at) : 0;
        if (sequence > 0) {
            out.append(text.substr(at, sequence));
            at += sequence;
        } else {
            appendEscaped(out, c);
            ++at;
        }
    }
    return at < text.size();
}

}  // namespace

std::string logEscape(std::string_view text, std::size_t limit) {
    std::string out;
    if (escapeInto(out, text, limit)) out += "...";
    return out;
}

std::string logQuote(std::string_view text, std::size_t limit) {
    std::string out = "'";
    const bool cut = escapeInto(out, text, limit);
    out += cut ? "'..." : "'";
    return out;
}

}  // namespace engine
