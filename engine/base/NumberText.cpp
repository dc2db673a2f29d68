#include "engine/base/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fast_float/fast_float.h>
#include <system_error>

// libc++ prints floating values with std::to_chars from version 14 on; the web page's
// emscripten still ships libc++ 13.
#ifndef PB_NUMBER_TEXT_PRINTF
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define PB_NUMBER_TEXT_PRINTF 1
#else
#define PB_NUMBER_TEXT_PRINTF 0
#endif
#endif

namespace engine {
namespace {

bool isNonzeroDigit(char c) { return c >= '1' && c <= '9'; }

// fast_float gives infinity for a number too large and zero for one too small: such a number
// is refused. Its digits are [first, last), the exponent and all.
template <typename T>
bool outOfRange(const char* first, const char* last, T value) {
    if (std::isinf(value)) return *first != 'i' && *first != 'I';
    if (value != 0) return false;
    for (const char* p = first; p != last && *p != 'e' && *p != 'E'; ++p)
        if (isNonzeroDigit(*p)) return true;
    return false;
}

template <typename T>
std::size_t readLeadingAs(std::string_view text, T& value) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* digits = begin;
    // fast_float takes a '-' but, like std::from_chars, no '+'; the sign is read here.
    bool negative = false;
    if (digits != end && (*digits == '+' || *digits == '-')) negative = *digits++ == '-';
    if (digits == end || *digits == '+' || *digits == '-') return 0;
    T result = 0;
    const fast_float::from_chars_result read = fast_float::from_chars(digits, end, result);
    if (read.ec != std::errc() || outOfRange(digits, read.ptr, result)) return 0;
    value = negative ? -result : result;
    return static_cast<std::size_t>(read.ptr - begin);
}

template <typename T>
std::optional<T> wholeAs(std::string_view text) {
    T value = 0;
    if (text.empty() || readLeadingAs(text, value) != text.size()) return std::nullopt;
    return value;
}

#if PB_NUMBER_TEXT_PRINTF
// d.ddd...e±XX, as printf and std::to_chars write an exponent.
std::string scientificText(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    const std::string power = std::to_string(std::abs(exponent));
    return text + (exponent < 0 ? "e-" : "e+") + (power.size() < 2 ? "0" : "") + power;
}

// The next decimal of as many digits above digits * 10^exponent.
void stepUp(std::string& digits, int& exponent) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i > 0) {
        ++digits[i - 1];
        return;
    }
    digits.insert(0, 1, '1');
    digits.pop_back();
    ++exponent;
}

template <typename T>
bool readsBackAs(const std::string& text, T value) {
    T back = 0;
    return readLeadingAs(text, back) == text.size() && back == value;
}

// The fewest digits that read back, the nearest of them (printf rounds exactly; at a power of
// two, where the values above lie twice as far apart as those below, the nearest may miss and
// the next one up reads back), then the plain or the exponent form, whichever is shorter, as
// std::to_chars chooses. Finite and positive values only.
template <typename T>
std::string shortestText(T value) {
    int binaryExponent = 0;
    const bool powerOfTwo = std::frexp(value, &binaryExponent) == T(0.5);
    std::string digits;
    int exponent = 0;
    for (int precision = 0;; ++precision) {
        char printed[40];
        std::snprintf(printed, sizeof printed, "%.*e", precision, static_cast<double>(value));
        const std::string text = printed;
        const std::size_t e = text.find('e');
        digits = text.substr(0, e);
        if (digits.size() > 1) digits.erase(1, 1);
        exponent = std::stoi(text.substr(e + 1));
        if (readsBackAs(text, value)) break;
        if (!powerOfTwo) continue;
        stepUp(digits, exponent);
        if (readsBackAs(scientificText(digits, exponent), value)) break;
    }
    const std::string scientific = scientificText(digits, exponent);
    std::string plain;
    if (exponent < 0) {
        plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<std::size_t>(exponent) + 1 < digits.size()) {
        plain = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    } else {
        char whole[400];  // the exact whole number, as std::to_chars prints it
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        plain = whole;
    }
    return scientific.size() < plain.size() ? scientific : plain;
}
#endif

template <typename T>
std::string formatAs(T value) {
    if (std::isnan(value)) return "nan";
#if PB_NUMBER_TEXT_PRINTF
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    return value < 0 ? "-" + shortestText(-value) : shortestText(value);
#else
    char buffer[64];
    const std::to_chars_result printed = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, printed.ptr);
#endif
}

}  // namespace

std::size_t NumberText::readLeading(std::string_view text, double& value) { return readLeadingAs(text, value); }
std::size_t NumberText::readLeading(std::string_view text, float& value) { return readLeadingAs(text, value); }
std::optional<double> NumberText::toDouble(std::string_view text) { return wholeAs<double>(text); }
std::optional<float> NumberText::toFloat(std::string_view text) { return wholeAs<float>(text); }
std::string NumberText::format(double value) { return formatAs(value); }
std::string NumberText::format(float value) { return formatAs(value); }

}  // namespace engine
