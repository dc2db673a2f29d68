#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Decimal text <-> float and double, the same on every C++ runtime and in every C locale,
// so files and the store read and write alike on a phone and a desktop: read through
// fast_float (the algorithm of libstdc++'s std::from_chars, which libc++ lacks), printed by
// std::to_chars (on a libc++ older than 14, which lacks it, by a printf search that gives the
// same text).
//
// Accepted: an optional '+' or '-', then digits with an optional '.' (at least one digit:
// "5.", ".5"), then an optional exponent ('e' or 'E', optional sign, digits; an 'e' without
// digits is not part of the number); or "inf", "infinity", "nan", "nan(chars)" in any case.
// Not accepted: blanks, hex ("0x1p3" reads as 0 then stops), digit groups, a second sign.
// Any number of digits is read, rounded correctly (to nearest, ties to even). A value beyond
// the type's range, or so small it would round to zero, is refused rather than turned into
// infinity or zero.
//
// Printing gives the shortest text that reads back to exactly the same value, plain or with
// an exponent, whichever is shorter ("0.92", "1e+20", "3.4028235e+38"); "inf", "-inf", "nan".
class NumberText {
public:
    // Reads a number at the start of text: the count of characters it took, or 0 (value left
    // alone) when the text does not start with a number or the number is out of range.
    static std::size_t readLeading(std::string_view text, double& value);
    static std::size_t readLeading(std::string_view text, float& value);

    // The whole text is one number, or nothing.
    static std::optional<double> toDouble(std::string_view text);
    static std::optional<float> toFloat(std::string_view text);

    static std::string format(double value);
    static std::string format(float value);
};

}  // namespace engine
