#pragma once
// Typed field reads for the skeleton readers. Every helper throws
// SkeletonFormatError with `what` (the owner, e.g. "bone 'arm'") in its text.
#include <simdjson.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Color.h"

namespace engine::skeleton_json {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

[[noreturn]] void fail(const std::string& what, std::string_view problem);
std::string named(std::string_view kind, std::string_view name);

object asObject(element value, const std::string& what);
array asArray(element value, const std::string& what);
// Absent and null fields both read as absent.
std::optional<element> field(object owner, std::string_view key);
float number(object owner, std::string_view key, float fallback, const std::string& what);
std::optional<std::string_view> text(object owner, std::string_view key, const std::string& what);
// RRGGBBAA (or RRGGBB) hex; opaque white when absent.
Color4F color(object owner, std::string_view key, const std::string& what);

}  // namespace engine::skeleton_json
