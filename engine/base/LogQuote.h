#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text read from outside (a file's line, a name in a file) as a log line may show it: valid UTF-8
// and printable characters are kept as they are (quotes and backslashes too, so the text reads
// as it was written), control characters and stray bytes are shown as \xNN, and anything past
// `limit` characters is cut and marked "...". So a garbage file cannot put binary bytes, a
// terminal's escape sequence, a fake line break or a megabyte of text into the log.
inline constexpr std::size_t kLogQuoteLimit = 40;

// The text escaped and cut, without quotes around it.
std::string logEscape(std::string_view text, std::size_t limit = kLogQuoteLimit);
// The same between single quotes: 'text' or 'text'... when cut.
std::string logQuote(std::string_view text, std::size_t limit = kLogQuoteLimit);

}  // namespace engine
