#pragma once
#include <string>
#include <variant>

namespace engine {

// One value of the key-value store. It keeps the type it was written with; reading it as
// another type converts as follows (the reader's default is used where no value makes sense):
//
//   stored \ read as | bool                 | int                     | float             | string
//   -----------------+----------------------+-------------------------+-------------------+----------------
//   bool             | itself               | 0 or 1                  | 0 or 1            | "true"/"false"
//   int              | value != 0           | itself                  | nearest float     | decimal text
//   float            | value != 0           | truncated toward zero;  | itself            | shortest text
//                    |                      | NaN or out of range:    |                   | that reads back
//                    |                      | default                 |                   | exactly ("0.92")
//   string           | "true"/"false", else | leading number (as      | leading number,   | itself
//                    | leading number != 0, | NumberText reads it:    | else default      |
//                    | else default         | sign, digits, fraction, |                   |
//                    |                      | exponent) truncated,    |                   |
//                    |                      | else default            |                   |
//
// "Leading number" means the text starts with one: "12 apples" reads as 12, " 12" and "apples"
// read as the default.
class StoredValue {
public:
    enum class Type { Bool, Int, Float, String };

    StoredValue() : value_(false) {}
    explicit StoredValue(bool value) : value_(value) {}
    explicit StoredValue(int value) : value_(value) {}
    explicit StoredValue(float value) : value_(value) {}
    explicit StoredValue(std::string value) : value_(std::move(value)) {}
    // A literal would otherwise turn into a bool.
    explicit StoredValue(const char* value) = delete;

    Type type() const { return static_cast<Type>(value_.index()); }
    // The type's name as the store's table and the write trace spell it.
    const char* typeName() const;
    static bool typeFromName(const std::string& name, Type& type);

    bool asBool(bool defaultValue) const;
    int asInt(int defaultValue) const;
    float asFloat(float defaultValue) const;
    std::string asString() const;

    bool operator==(const StoredValue& other) const = default;

private:
    std::variant<bool, int, float, std::string> value_;
};

}  // namespace engine
