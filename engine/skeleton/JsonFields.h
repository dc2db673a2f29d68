#pragma once
// Typed field reads for the skeleton readers. Every helper throws
// SkeletonFormatError naming the field's owner when the value is unusable.
#include <optional>
#include <simdjson.h>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/skeleton/FieldOwner.h"

namespace engine::skeleton_json {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

[[noreturn]] void fail(const FieldOwner& owner, std::string_view problem);

object asObject(element value, const FieldOwner& owner);
array asArray(element value, const FieldOwner& owner);
// Absent and null fields both read as absent.
std::optional<element> field(object fields, std::string_view key);
float number(object fields, std::string_view key, float fallback, const FieldOwner& owner);
std::optional<std::string_view> text(object fields, std::string_view key, const FieldOwner& owner);
// RRGGBBAA (or RRGGBB) hex; opaque white when absent.
Color4F color(object fields, std::string_view key, const FieldOwner& owner);

}  // namespace engine::skeleton_json
