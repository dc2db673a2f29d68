#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// The length of the well-formed UTF-8 sequence that starts at text[at]; 0 when the byte
// there does not start one (overlong forms, surrogates and values past U+10FFFF are not
// well-formed). Whoever escapes outside text keeps such sequences and escapes the rest.
std::size_t utf8Length(std::string_view text, std::size_t at);

}  // namespace engine
