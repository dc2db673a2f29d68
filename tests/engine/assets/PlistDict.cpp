/*
 * Parses in three passes: tags() cuts the XML into a flat list, balanced() checks the nesting with
 * a stack, and collect() reads keys and values by their position in that list. The order matters,
 * since collect() relies on tags being properly paired. A failure in any pass makes parse() return
 * nothing.
 */
#include "PlistDict.h"

std::optional<std::vector<PlistDict::Tag>> PlistDict::tags(const std::string& xml) {
    std::vector<Tag> found;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = xml.find('<', at);
        if (open == std::string::npos) break;
        const std::size_t close = xml.find('>', open);
        if (close == std::string::npos) return std::nullopt;
        std::string inside = xml.substr(open + 1, close - open - 1);
        // Text belongs to the tag after it, so an element's content sits in its closing tag's
        // textBefore.
        const std::string text = xml.substr(at, open - at);
        at = close + 1;
        if (inside.empty() || inside[0] == '?' || inside[0] == '!') continue;  // declaration, doctype
        Tag tag{"", inside[0] == '/', text};
        if (tag.closing) inside.erase(0, 1);
        // Cuts off attributes: <plist version="1.0"> becomes "plist".
        tag.name = inside.substr(0, inside.find(' '));
        if (!inside.empty() && inside.back() == '/') continue;  // <true/>, <false/>
        found.push_back(tag);
    }
    return found;
}

bool PlistDict::balanced(const std::vector<Tag>& tags) {
    std::vector<std::string> open;
    for (const auto& tag : tags) {
        if (!tag.closing) {
            open.push_back(tag.name);
        } else {
            if (open.empty() || open.back() != tag.name) return false;
            open.pop_back();
        }
    }
    return open.empty();
}

// Expects <plist><dict> (<key>k</key> <value>...</value>)* </dict></plist>.
bool PlistDict::collect(const std::vector<Tag>& tags) {
    if (tags.size() < 4 || tags[0].name != "plist" || tags[1].name != "dict") return false;
    // Stops before the closing dict and plist tags. With one <real> entry there are 8 tags: i
    // starts at 2, the value's text is in tag 5, and i = 6 ends the loop.
    for (std::size_t i = 2; i + 1 < tags.size() - 2;) {
        if (tags[i].name != "key" || tags[i].closing || !tags[i + 1].closing) return false;
        const std::string key = tags[i + 1].textBefore;
        const Tag& start = tags[i + 2];
        Value value{start.name, "", {}};
        std::size_t j = i + 3;
        if (start.name == "array") {
            for (; j < tags.size() && !(tags[j].closing && tags[j].name == "array"); j += 2)
                value.items.push_back(tags[j + 1].textBefore);
        } else {
            value.text = tags[j].textBefore;
        }
        // A repeated key keeps its last value.
        entries_[key] = value;
        i = j + 1;
    }
    return true;
}

std::optional<PlistDict> PlistDict::parse(const std::string& xml) {
    const auto found = tags(xml);
    if (!found || !balanced(*found)) return std::nullopt;
    PlistDict dict;
    if (!dict.collect(*found)) return std::nullopt;
    return dict;
}
