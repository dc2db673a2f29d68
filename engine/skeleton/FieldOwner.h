#pragma once
#include <string>
#include <string_view>

#include "engine/base/LogQuote.h"

namespace engine {

// Whose field a skeleton reader is reading, for its error message:
// "animation 'Run' bone 'root' rotate". Only views are kept; the text is made
// when an error needs it, so a load does not build a string per key.
struct FieldOwner {
    std::string_view kind;
    std::string_view name = {};
    const FieldOwner* parent = nullptr;

    std::string describe() const {
        std::string text = parent ? parent->describe() + " " : std::string();
        text += logEscape(kind);
        if (!name.empty()) text += " " + logQuote(name);
        return text;
    }
};

}  // namespace engine
