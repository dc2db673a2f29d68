/*
 * Converts a stored value to whichever type a reader asks for. Each reader switches on the held
 * type, answers for the other types directly and leaves the switch only for a string. Text read as
 * a number goes through leadingNumber, and a result bound for int also passes truncatedToInt; when
 * either gives nothing, the caller's default is returned.
 */
#include "engine/store/StoredValue.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/base/NumberText.h"

namespace engine {
namespace {

// Looked up by the variant's index, so the order here must match both the Type enum and the
// alternatives of value_.
constexpr const char* kTypeNames[] = {"bool", "int", "float", "string"};

// Reads a number at the very start of the text.
std::optional<double> leadingNumber(const std::string& text) {
    double number = 0.0;
    // A result of 0 means no number starts the text, which keeps "0" (a number) apart from
    // "apples" (none).
    if (NumberText::readLeading(text, number) == 0) return std::nullopt;
    return number;
}

std::optional<int> truncatedToInt(double number) {
    // Compare in double: both bounds are exact there, and NaN fails both tests.
    constexpr double kBelowMin = static_cast<double>(std::numeric_limits<int>::min()) - 1.0;
    // With a 32-bit int, 2147483647.9 still truncates to 2147483647, while 2147483648.0 is
    // refused, because casting it would be undefined behaviour.
    constexpr double kAboveMax = static_cast<double>(std::numeric_limits<int>::max()) + 1.0;
    if (!(number > kBelowMin && number < kAboveMax)) return std::nullopt;
    return static_cast<int>(number);
}

}  // namespace

const char* StoredValue::typeName() const { return kTypeNames[value_.index()]; }

bool StoredValue::typeFromName(const std::string& name, Type& type) {
    for (std::size_t i = 0; i < std::size(kTypeNames); ++i) {
        if (name == kTypeNames[i]) {
            type = static_cast<Type>(i);
            return true;
        }
    }
    // type is left as the caller had it, so the result must be tested before type is used.
    return false;
}

bool StoredValue::asBool(bool defaultValue) const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(value_);
        case Type::Int: return std::get<int>(value_) != 0;
        case Type::Float: return std::get<float>(value_) != 0.0f;
        case Type::String: break;
    }
    const std::string& text = std::get<std::string>(value_);
    if (text == "true") return true;
    if (text == "false") return false;
    const auto number = leadingNumber(text);
    // "12 apples" gives true and "0 apples" false; "yes" starts with no number and gives the
    // default.
    return number ? *number != 0.0 : defaultValue;
}

int StoredValue::asInt(int defaultValue) const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(value_) ? 1 : 0;
        case Type::Int: return std::get<int>(value_);
        // Widening a float to double is exact, so the range test sees the stored value itself.
        case Type::Float: return truncatedToInt(std::get<float>(value_)).value_or(defaultValue);
        case Type::String: break;
    }
    const auto number = leadingNumber(std::get<std::string>(value_));
    if (!number) return defaultValue;
    return truncatedToInt(*number).value_or(defaultValue);
}

float StoredValue::asFloat(float defaultValue) const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(value_) ? 1.0f : 0.0f;
        case Type::Int: return static_cast<float>(std::get<int>(value_));
        case Type::Float: return std::get<float>(value_);
        case Type::String: break;
    }
    const auto number = leadingNumber(std::get<std::string>(value_));
    return number ? static_cast<float>(*number) : defaultValue;
}

std::string StoredValue::asString() const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(value_) ? "true" : "false";
        case Type::Int: return std::to_string(std::get<int>(value_));
        case Type::Float: return NumberText::format(std::get<float>(value_));
        case Type::String: break;
    }
    return std::get<std::string>(value_);
}

}  // namespace engine
