#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard base64 (RFC 4648 alphabet, '=' padding), as property lists and particle
// descriptions store binary data: the engine reads it, the asset generator writes it.
class Base64 {
public:
    // Whitespace anywhere is skipped (plist editors wrap long data); any other
    // stray character, misplaced padding or a dangling sextet gives nullopt.
    static std::optional<std::string> decode(std::string_view text);
    static std::string encode(std::string_view bytes);
};

}  // namespace engine
