/*
 * Turns the XML text of a property list into a tree of Values. A file's bytes are loaded whole and
 * go through the same path as text in memory: pugixml parses them, rootValue picks the one element
 * inside <plist>, and PlistConverter descends from there, calling itself for dict and array
 * children. The first problem ends the descent: empty optionals travel back up while a Problem
 * keeps the place and reason. Only readString turns that place into a line number, for the message
 * that is both logged and handed to the caller.
 */
#include "engine/plist/PropertyList.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"
#include "engine/base/NumberText.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kTag = "PropertyList";
// Value's destructor and copies recurse, so absurd nesting is refused rather than
// risking the stack; real property lists stay a handful of levels deep.
constexpr int kMaxDepth = 1000;

struct Problem {
    std::ptrdiff_t offset = -1;
    std::string reason;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The result is a view into the caller's characters, so the string behind it must outlive it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool isBlank(std::string_view text) { return trimmed(text).empty(); }

bool isText(pugi::xml_node node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

std::string tagOf(pugi::xml_node node) { return "<" + logEscape(node.name()) + ">"; }

// Walks the parsed document into Values; stops at the first problem.
class PlistConverter {
public:
    std::optional<Value> convert(pugi::xml_node node, int depth);
    const Problem& problem() const { return problem_; }

private:
    // Returns nullopt so that a converter can record the problem and leave in one statement.
    // Callers that receive an empty optional pass it on without calling this again, which keeps
    // the innermost reason.
    std::nullopt_t fail(pugi::xml_node node, std::string reason) {
        problem_ = {node.offset_debug(), std::move(reason)};
        return std::nullopt;
    }
    std::optional<std::string> textOf(pugi::xml_node element);
    std::optional<Value> convertDict(pugi::xml_node dict, int depth);
    std::optional<Value> convertArray(pugi::xml_node array, int depth);
    std::optional<Value> convertInteger(pugi::xml_node element);
    std::optional<Value> convertReal(pugi::xml_node element);
    std::optional<Value> convertData(pugi::xml_node element);
    // The element children of a container; false when stray text sits between them.
    bool elementChildren(pugi::xml_node container, std::vector<pugi::xml_node>& out);

    Problem problem_;
};

std::optional<std::string> PlistConverter::textOf(pugi::xml_node element) {
    // Text may come in several nodes, as when a comment or a CDATA section splits it: "a<!-- x
    // -->b" gives "ab". An empty element gives an empty string, not a failure.
    std::string text;
    for (pugi::xml_node child : element.children()) {
        if (isText(child)) {
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            fail(child, "unexpected " + tagOf(child) + " inside " + tagOf(element));
            return std::nullopt;
        }
    }
    return text;
}

bool PlistConverter::elementChildren(pugi::xml_node container, std::vector<pugi::xml_node>& out) {
    // Blank text has to be tolerated here although the parser drops most of it: the parse options
    // keep white space that is an element's only child, as in "<dict> </dict>".
    for (pugi::xml_node child : container.children()) {
        if (child.type() == pugi::node_element) {
            out.push_back(child);
        } else if (isText(child) && !isBlank(child.value())) {
            fail(child, "unexpected text inside " + tagOf(container));
            return false;
        }
    }
    return true;
}

std::optional<Value> PlistConverter::convertDict(pugi::xml_node dict, int depth) {
    std::vector<pugi::xml_node> children;
    if (!elementChildren(dict, children)) return std::nullopt;
    ValueMap map;
    // Children are taken in pairs, key then value. With three children the second round starts at
    // i = 2, finds i + 1 equal to the size and reports a key without a value before children[3]
    // could be read.
    for (std::size_t i = 0; i < children.size(); i += 2) {
        const pugi::xml_node key = children[i];
        if (std::string_view(key.name()) != "key") return fail(key, "expected <key> in <dict>, found " + tagOf(key));
        std::optional<std::string> name = textOf(key);
        if (!name) return std::nullopt;
        if (i + 1 == children.size()) return fail(key, "key " + logQuote(*name) + " has no value");
        std::optional<Value> value = convert(children[i + 1], depth + 1);
        if (!value) return std::nullopt;
        // A repeated key keeps its last value.
        map[*name] = std::move(*value);
    }
    return Value(std::move(map));
}

std::optional<Value> PlistConverter::convertArray(pugi::xml_node array, int depth) {
    std::vector<pugi::xml_node> children;
    if (!elementChildren(array, children)) return std::nullopt;
    ValueVector items;
    items.reserve(children.size());
    for (pugi::xml_node child : children) {
        std::optional<Value> value = convert(child, depth + 1);
        if (!value) return std::nullopt;
        items.push_back(std::move(*value));
    }
    return Value(std::move(items));
}

std::optional<Value> PlistConverter::convertInteger(pugi::xml_node element) {
    std::optional<std::string> text = textOf(element);
    if (!text) return std::nullopt;
    std::string_view digits = trimmed(*text);
    // from_chars takes no leading plus, so it is cut off here; a lone "+" stays and fails below. "
    // +42 " becomes "42" and gives 42, while "12abc" stops at the "a", short of the end, and is
    // refused, as is a number beyond 64 bits.
    if (digits.size() > 1 && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return fail(element, "bad integer " + logQuote(*text));
    return Value(number);
}

std::optional<Value> PlistConverter::convertReal(pugi::xml_node element) {
    std::optional<std::string> text = textOf(element);
    if (!text) return std::nullopt;
    const std::optional<double> number = NumberText::toDouble(trimmed(*text));
    if (!number) return fail(element, "bad real " + logQuote(*text));
    return Value(*number);
}

std::optional<Value> PlistConverter::convertData(pugi::xml_node element) {
    std::optional<std::string> text = textOf(element);
    if (!text) return std::nullopt;
    std::optional<std::string> bytes = Base64::decode(*text);
    if (!bytes) return fail(element, "bad base64 in <data>");
    return Value(std::move(*bytes));
}

std::optional<Value> PlistConverter::convert(pugi::xml_node node, int depth) {
    // Checked before the element is looked at, so the recursion through convertDict and
    // convertArray stops here. The root has depth 0, and each container adds one.
    if (depth > kMaxDepth) return fail(node, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    const std::string_view name = node.name();
    if (name == "dict") return convertDict(node, depth);
    if (name == "array") return convertArray(node, depth);
    if (name == "integer") return convertInteger(node);
    if (name == "real") return convertReal(node);
    if (name == "data") return convertData(node);
    if (name == "true") return Value(true);
    if (name == "false") return Value(false);
    if (name == "string" || name == "date") {
        // A string keeps its white space exactly as written; only a date is trimmed.
        std::optional<std::string> text = textOf(node);
        if (!text) return std::nullopt;
        return Value(name == "date" ? std::string(trimmed(*text)) : std::move(*text));
    }
    return fail(node, "unknown element " + tagOf(node));
}

int lineAt(const std::string& text, std::ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ptrdiff_t(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

Value failure(const std::string& message, std::string* error) {
    logWarning(kTag, "%s", message.c_str());
    if (error) *error = message;
    return Value();
}

// The single value element inside <plist>, or a problem.
std::optional<pugi::xml_node> rootValue(const pugi::xml_document& document, Problem& problem) {
    const pugi::xml_node plist = document.document_element();
    // A document with no element at all does not get this far, since pugixml already fails to
    // parse it.
    if (std::string_view(plist.name()) != "plist") {
        problem = {plist.offset_debug(), "root element is " + tagOf(plist) + ", not <plist>"};
        return std::nullopt;
    }
    std::vector<pugi::xml_node> values;
    for (pugi::xml_node child : plist.children()) {
        if (child.type() == pugi::node_element) {
            values.push_back(child);
        } else if (isText(child) && !isBlank(child.value())) {
            problem = {child.offset_debug(), "unexpected text inside <plist>"};
            return std::nullopt;
        }
    }
    if (values.size() != 1) {
        // With too many values the second one is blamed, so the reported line points at the
        // surplus element.
        const pugi::xml_node at = values.empty() ? plist : values[1];
        problem = {at.offset_debug(), values.empty() ? "<plist> holds no value" : "<plist> holds more than one value"};
        return std::nullopt;
    }
    return values.front();
}

}  // namespace

Value PropertyList::readString(const std::string& xml, const std::string& nameForErrors, std::string* error) {
    if (error) error->clear();
    pugi::xml_document document;
    // By default pugixml drops text that is only white space, which would turn "<string>
    // </string>" into an empty string. This option keeps it where it is the element's only child,
    // and still drops the indentation between the children of a container.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // load_buffer parses a copy, so `xml` keeps its line breaks for lineAt. Fixing the encoding to
    // UTF-8 avoids a conversion, so the offsets are positions in `xml` itself.
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    Problem problem;
    std::optional<Value> value;
    if (!parsed) {
        problem = {parsed.offset, parsed.description()};
    } else if (std::optional<pugi::xml_node> root = rootValue(document, problem)) {
        PlistConverter converter;
        value = converter.convert(*root, 0);
        if (!value) problem = converter.problem();
    }
    if (value) return std::move(*value);
    return failure(nameForErrors + ":" + std::to_string(lineAt(xml, problem.offset)) + ": " + problem.reason, error);
}

Value PropertyList::readFile(const std::string& file, std::string* error) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    // Messages name the file as the caller gave it, not the path found, and carry no line number
    // as nothing has been parsed yet.
    if (path.empty()) return failure(file + ": cannot find the file", error);
    std::vector<std::uint8_t> bytes;
    std::string problem;
    if (!files->readFile(path, bytes, problem)) return failure(file + ": cannot read the file: " + problem, error);
    return readString(std::string(bytes.begin(), bytes.end()), file, error);
}

Dictionary* PropertyList::readDictionary(const std::string& file) {
    std::string error;
    Value root = readFile(file, &error);
    // A null root was already reported by readFile; this warning is for a list that was read well
    // but holds something other than a dict.
    if (!root.isNull() && root.getType() != Value::Type::Map) {
        logWarning(kTag, "%s: the root value is not a <dict>", file.c_str());
    }
    return Dictionary::create(std::move(root.asMap()));
}

}  // namespace engine
