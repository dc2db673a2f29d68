#include "engine/base/LogQuote.h"

#include "engine/base/Utf8.h"

namespace engine {
namespace {

// Printable characters, quotes and backslashes among them, stay as they are: a log line says
// "the app's package", never "the app\'s package". Only bytes a terminal would act on or
// could not show become a visible \xNN.
void appendEscaped(std::string& out, unsigned char c) {
    static const char digits[] = "0123456789ABCDEF";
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
    // The limit counts characters read, not bytes written, so three newlines with a limit of 2
    // give \n\n and report a cut.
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
    // The dots go outside the closing quote, so they cannot be taken for part of the text: "abcd"
    // with limit 3 gives 'abc'...
    out += cut ? "'..." : "'";
    return out;
}

}  // namespace engine
