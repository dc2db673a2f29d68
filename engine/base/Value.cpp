/*
 * Converts a dynamically typed value by switching on the type it holds, falling back to a zero or
 * empty result when there is no conversion. Const lookups that find nothing return references to
 * the shared constants below, so they allocate nothing. Numeric text goes through NumberText,
 * except when read as an integer.
 */
#include "engine/base/Value.h"

#include <cstdlib>
#include <string_view>

#include "engine/base/NumberText.h"

namespace engine {
namespace {
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const Value kNull;

// Like strtod, blanks first, but the same in every C locale.
double leadingNumber(std::string_view text) {
    const auto start = text.find_first_not_of(" \t\n\v\f\r");
    double number = 0.0;
    // A failed read leaves number at 0, so "abc" and the out-of-range "1e999" both give 0, while
    // "3.5kg" gives 3.5.
    if (start != std::string_view::npos) NumberText::readLeading(text.substr(start), number);
    return number;
}
}  // namespace

bool Value::asBool() const {
    switch (getType()) {
        case Type::Bool: return std::get<bool>(data_);
        case Type::Integer: return std::get<std::int64_t>(data_) != 0;
        case Type::Real: return std::get<double>(data_) != 0.0;
        case Type::String: {
            const auto& s = std::get<std::string>(data_);
            // Exact, case-sensitive matches: "yes" and "2" are false.
            return s == "true" || s == "YES" || s == "1";
        }
        default: return false;
    }
}

std::int64_t Value::asInt() const {
    switch (getType()) {
        case Type::Bool: return std::get<bool>(data_) ? 1 : 0;
        case Type::Integer: return std::get<std::int64_t>(data_);
        // Truncates toward zero: -2.9 gives -2.
        case Type::Real: return static_cast<std::int64_t>(std::get<double>(data_));
        // Reads leading decimal digits only, so "1e3" gives 1 here but 1000 from asDouble; values
        // too large clamp to the 64-bit limits.
        case Type::String: return std::strtoll(std::get<std::string>(data_).c_str(), nullptr, 10);
        default: return 0;
    }
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::Bool: return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::Integer: return static_cast<double>(std::get<std::int64_t>(data_));
        case Type::Real: return std::get<double>(data_);
        case Type::String: return leadingNumber(std::get<std::string>(data_));
        default: return 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::Bool: return std::get<bool>(data_) ? "true" : "false";
        case Type::Integer: return std::to_string(std::get<std::int64_t>(data_));
        case Type::Real: return NumberText::format(std::get<double>(data_));
        case Type::String: return std::get<std::string>(data_);
        default: return {};
    }
}

const ValueVector& Value::asVector() const {
    return getType() == Type::Vector ? std::get<ValueVector>(data_) : kEmptyVector;
}
const ValueMap& Value::asMap() const { return getType() == Type::Map ? std::get<ValueMap>(data_) : kEmptyMap; }
ValueVector& Value::asVector() {
    // Unlike the const overload, this replaces a value of another type with an empty vector,
    // discarding what it held. A non-const Value picks this overload even when the caller only
    // reads.
    if (getType() != Type::Vector) data_ = ValueVector{};
    return std::get<ValueVector>(data_);
}
ValueMap& Value::asMap() {
    if (getType() != Type::Map) data_ = ValueMap{};
    return std::get<ValueMap>(data_);
}

Dictionary* Dictionary::create(ValueMap map) {
    auto* d = new Dictionary(std::move(map));
    // The pool now owns the creating reference; a caller keeping the dictionary past the next
    // drain must retain it.
    d->autorelease();
    return d;
}

const Value& Dictionary::objectForKey(const std::string& key) const {
    auto it = map_.find(key);
    return it == map_.end() ? kNull : it->second;
}

}  // namespace engine
