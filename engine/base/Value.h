#pragma once
// A dynamically typed value: what a property list holds.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Vector, Map };

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueVector v) : data_(std::move(v)) {}
    Value(ValueMap v) : data_(std::move(v)) {}

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::Null; }

    // Conversions never fail: a value of another type reads as that type's zero
    // (numbers convert between each other, a string reads as empty for numbers).
    bool asBool() const;
    std::int64_t asInt() const;
    double asDouble() const;
    // Numbers and booleans are written out as text; containers give "".
    std::string asString() const;

    // Containers: a value of another type gives a shared empty container.
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;
    ValueVector& asVector();
    ValueMap& asMap();

    bool operator==(const Value& other) const { return data_ == other.data_; }

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, ValueVector, ValueMap> data_;
};

// A reference-counted dictionary: the shape a property list loads into when the
// book keeps it alive by reference.
class Dictionary : public Ref {
public:
    static Dictionary* create(ValueMap map);
    const ValueMap& map() const { return map_; }
    // Null-safe lookup: an absent key gives a null value.
    const Value& objectForKey(const std::string& key) const;

private:
    explicit Dictionary(ValueMap map) : map_(std::move(map)) {}
    ValueMap map_;
};

}  // namespace engine
