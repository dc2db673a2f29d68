#pragma once
// The 55 language codes in index order and the messages and titles of the eleven supported
// languages, each in its own words and script. A language the book does not support reads
// the English text. A text missing in a supported language is an error, never a stand-in.

#include <map>
#include <string>
#include <vector>

class LocalisedStrings {
public:
    // Code → text.
    using Translations = std::map<std::string, std::string>;

    static const std::vector<std::string>& codes();
    // The eleven languages the book offers, by code.
    static const std::vector<std::string>& supported();
    // The language's name in its own language ("Deutsch", "日本語"); throws for another code.
    static const std::string& ownName(const std::string& code);

    // The message for a key in every language, in index order; throws std::runtime_error for
    // an unknown key or one that lacks a supported language.
    static std::vector<std::string> messages(const std::string& key);
    // The message for a key in one language, by code; throws as messages() does.
    static std::string message(const std::string& key, const std::string& code);
    // The texts spread over the 55 indices, English where a language has none; throws when a
    // supported language lacks its text.
    static std::vector<std::string> byIndex(const std::string& key, const Translations& texts);
};
