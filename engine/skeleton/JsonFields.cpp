/*
 * Gives the skeleton readers typed access to parsed JSON. Optional values go through field, which
 * treats an absent key and a null alike; number, text and color build on it and supply a fallback,
 * an empty optional or a default colour. A value that is present but of the wrong type ends in
 * fail, which throws. Strings come back as views into the parsed document, so the parser must
 * outlive them.
 */
#include "engine/skeleton/JsonFields.h"

#include "engine/base/LogQuote.h"
#include "engine/skeleton/SkeletonFormatError.h"

namespace engine::skeleton_json {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseHexColor(std::string_view hex, Color4F& out) {
    // The even length also keeps hex[i + 1] in range below.
    if (hex.size() != 8 && hex.size() != 6) return false;
    // Six digits leave alpha at 1. "ff800080" gives 1, 0.502, 0 and 0.502, as 0x80 is 128 of 255.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        channels[i / 2] = float(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string quoted(std::string_view key) { return logQuote(key); }

}  // namespace

// Does not return, so callers use their result after it without another check.
void fail(const FieldOwner& owner, std::string_view problem) {
    throw SkeletonFormatError(owner.describe() + ": " + std::string(problem));
}

object asObject(element value, const FieldOwner& owner) {
    object result;
    if (value.get_object().get(result) != simdjson::SUCCESS) fail(owner, "expected an object");
    return result;
}

array asArray(element value, const FieldOwner& owner) {
    array result;
    if (value.get_array().get(result) != simdjson::SUCCESS) fail(owner, "expected an array");
    return result;
}

std::optional<element> field(object fields, std::string_view key) {
    element value;
    if (fields.at_key(key).get(value) != simdjson::SUCCESS || value.is_null()) return std::nullopt;
    return value;
}

float number(object fields, std::string_view key, float fallback, const FieldOwner& owner) {
    const auto value = field(fields, key);
    if (!value) return fallback;
    double result = 0;
    // get_double takes whole numbers too, so 30 and 30.0 read the same.
    if (value->get_double().get(result) != simdjson::SUCCESS) fail(owner, quoted(key) + " is not a number");
    return float(result);
}

std::optional<std::string_view> text(object fields, std::string_view key, const FieldOwner& owner) {
    const auto value = field(fields, key);
    if (!value) return std::nullopt;
    std::string_view result;
    if (value->get_string().get(result) != simdjson::SUCCESS) fail(owner, quoted(key) + " is not a string");
    return result;
}

Color4F color(object fields, std::string_view key, const FieldOwner& owner) {
    const auto hex = text(fields, key, owner);
    Color4F result;
    if (hex && !parseHexColor(*hex, result)) fail(owner, quoted(key) + " is not an RRGGBBAA colour");
    return result;
}

}  // namespace engine::skeleton_json
