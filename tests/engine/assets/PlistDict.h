#pragma once
// Reads the flat property lists the generator writes (a root dict of key → one value element,
// arrays of strings) and says whether the XML is well-formed: every tag closed in order.

#include <map>
#include <optional>
#include <string>
#include <vector>

class PlistDict {
public:
    struct Value {
        std::string type;                // "real", "integer", "string", "data" or "array"
        std::string text;                // the element's text
        std::vector<std::string> items;  // an array's strings
    };

    static std::optional<PlistDict> parse(const std::string& xml);

    const std::map<std::string, Value>& entries() const { return entries_; }
    bool has(const std::string& key) const { return entries_.count(key) != 0; }
    const Value& at(const std::string& key) const { return entries_.at(key); }

private:
    struct Tag {
        std::string name;
        bool closing = false;
        std::string textBefore;
    };

    static std::optional<std::vector<Tag>> tags(const std::string& xml);
    static bool balanced(const std::vector<Tag>& tags);
    bool collect(const std::vector<Tag>& tags);

    std::map<std::string, Value> entries_;
};
