#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text read from outside (a file's line, a name in a file) as a log line may show it: valid UTF-8
// is kept, quotes, backslashes, control characters and stray bytes are escaped (\', \\, \n, \t,
// \r, \xNN), and anything past `limit` characters is cut and marked "...". So a garbage file
// cannot put binary bytes, a fake line break or a megabyte of text into the log.
inline constexpr std::size_t kLogQuoteLimit = 40;

// The text escaped and cut, without quotes around it.
std::string logEscape(std::string_view text, std::size_t limit = kLogQuoteLimit);
// The same between single quotes: 'text' or 'text'... when cut.
std::string logQuote(std::string_view text, std::size_t limit = kLogQuoteLimit);

}  // namespace engine
