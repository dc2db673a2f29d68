#pragma once
// The 55 language codes in index order and the messages of the eleven supported languages.

#include <optional>
#include <string>
#include <vector>

class LocalisedStrings {
public:
    static const std::vector<std::string>& codes();
    // The message for a key in every language, in index order; untranslated ones read "Play [it]".
    static std::optional<std::vector<std::string>> messages(const std::string& key);
};
