#include "engine/base/NumberText.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/BigUnsigned.h"

namespace engine {
namespace {

// Binary formats: value = m * 2^e with m below 2^kBits, e from kMinExponent (subnormals)
// to kMaxExponent. A decimal below 10^magnitude and at least 10^(magnitude - 1) cannot
// round to a finite nonzero value unless magnitude is in [kUnderflowMagnitude,
// kOverflowMagnitude]. Up to kExactDigits digits and 10^kExactPow10 are exact in the type.
template <typename T>
struct Binary;
template <>
struct Binary<double> {
    static constexpr int kBits = 53, kMinExponent = -1074, kMaxExponent = 971;
    static constexpr int kExactDigits = 15, kExactPow10 = 22;
    static constexpr int kUnderflowMagnitude = -323, kOverflowMagnitude = 309;
};
template <>
struct Binary<float> {
    static constexpr int kBits = 24, kMinExponent = -149, kMaxExponent = 104;
    static constexpr int kExactDigits = 7, kExactPow10 = 10;
    static constexpr int kUnderflowMagnitude = -45, kOverflowMagnitude = 39;
};

// Past this many significant digits only whether the rest are all zero matters: every
// rounding boundary of a double is a decimal of fewer digits.
constexpr std::size_t kMaxDigits = 800;
constexpr std::int64_t kExponentCap = std::int64_t(1) << 40;

enum class Kind { Finite, Infinite, NotANumber };

// A scanned number: digits (no leading or trailing zeros) times 10^exponent.
struct Decimal {
    std::size_t length = 0;
    bool negative = false;
    Kind kind = Kind::Finite;
    std::string digits;
    std::int64_t exponent = 0;
    bool dropped = false;  // nonzero digits past kMaxDigits
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithWord(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lower(text[at + i]) != word[i]) return false;
    }
    return true;
}

// "inf", "infinity", "nan" or "nan(chars)" at `at`: its length, or 0.
std::size_t scanSpecial(std::string_view text, std::size_t at, Kind& kind) {
    if (startsWithWord(text, at, "inf")) {
        kind = Kind::Infinite;
        return startsWithWord(text, at, "infinity") ? 8 : 3;
    }
    if (!startsWithWord(text, at, "nan")) return 0;
    kind = Kind::NotANumber;
    std::size_t end = at + 3;
    if (end < text.size() && text[end] == '(') {
        std::size_t close = end + 1;
        while (close < text.size() && (isDigit(text[close]) || text[close] == '_' ||
                                       (lower(text[close]) >= 'a' && lower(text[close]) <= 'z')))
            ++close;
        if (close < text.size() && text[close] == ')') end = close + 1;
    }
    return end - at;
}

void addDigit(Decimal& number, char c, bool beforePoint) {
    if (number.digits.empty() && c == '0') {
        if (!beforePoint) --number.exponent;
        return;
    }
    if (number.digits.size() < kMaxDigits) {
        number.digits.push_back(c);
        if (!beforePoint) --number.exponent;
        return;
    }
    if (c != '0') number.dropped = true;
    if (beforePoint) ++number.exponent;
}

// Exponent digits from `at`, saturating far beyond any representable magnitude.
std::size_t scanExponent(std::string_view text, std::size_t at, std::int64_t& exponent) {
    std::size_t i = at;
    if (i >= text.size() || (text[i] != 'e' && text[i] != 'E')) return at;
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !isDigit(text[i])) return at;
    std::int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (value < kExponentCap) value = value * 10 + (text[i] - '0');
    }
    exponent = negative ? -value : value;
    return i;
}

Decimal scan(std::string_view text) {
    Decimal number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
    if (const std::size_t special = scanSpecial(text, i, number.kind)) {
        number.length = i + special;
        return number;
    }
    std::size_t digitCount = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digitCount) addDigit(number, text[i], true);
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++digitCount) addDigit(number, text[i], false);
    }
    if (digitCount == 0) return Decimal{};
    std::int64_t written = 0;
    number.length = scanExponent(text, i, written);
    number.exponent += written;
    if (number.dropped) {
        // Any digit 1..9 in place of the dropped tail rounds the same way.
        number.digits.push_back('1');
        --number.exponent;
    } else {
        while (!number.digits.empty() && number.digits.back() == '0') {
            number.digits.pop_back();
            ++number.exponent;
        }
    }
    return number;
}

template <typename T>
T exactPow10(int exponent) {
    T power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// A first guess within a few units in the last place; the exact search below corrects it.
double approximate(const Decimal& number) {
    const std::size_t used = std::min<std::size_t>(number.digits.size(), 19);
    std::uint64_t leading = 0;
    for (std::size_t i = 0; i < used; ++i) leading = leading * 10 + std::uint64_t(number.digits[i] - '0');
    double value = static_cast<double>(leading);
    std::int64_t scale = number.exponent + static_cast<std::int64_t>(number.digits.size() - used);
    while (scale != 0) {
        const int step = static_cast<int>(std::min<std::int64_t>(std::abs(scale), Binary<double>::kExactPow10));
        value = scale > 0 ? value * exactPow10<double>(step) : value / exactPow10<double>(step);
        scale += scale > 0 ? -step : step;
    }
    return value;
}

// The exact value digits * 10^exponent against k * 2^t.
class ExactComparison {
public:
    explicit ExactComparison(const Decimal& number) {
        for (char c : number.digits) digits_.multiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
        if (number.exponent >= 0)
            digits_.multiplyByPow10(static_cast<unsigned>(number.exponent));
        else
            denominatorPow10_ = static_cast<unsigned>(-number.exponent);
    }

    int against(std::uint64_t k, int t) const {
        BigUnsigned left = digits_;
        BigUnsigned right(k);
        right.multiplyByPow10(denominatorPow10_);
        if (t >= 0)
            right.shiftLeft(static_cast<unsigned>(t));
        else
            left.shiftLeft(static_cast<unsigned>(-t));
        return BigUnsigned::compare(left, right);
    }

private:
    BigUnsigned digits_;
    unsigned denominatorPow10_ = 0;
};

// m * 2^e of the target format nearest to a finite guess.
template <typename T>
void decompose(double guess, std::uint64_t& m, int& e) {
    using F = Binary<T>;
    const std::uint64_t limit = std::uint64_t(1) << F::kBits;
    if (guess == 0) {
        m = 1, e = F::kMinExponent;
        return;
    }
    int binaryExponent = 0;
    std::frexp(guess, &binaryExponent);
    e = std::max(binaryExponent - F::kBits, F::kMinExponent);
    m = static_cast<std::uint64_t>(std::llround(std::ldexp(guess, -e)));
    if (m >= limit) m >>= 1, ++e;
    if (m == 0) m = 1;
    if (!std::isfinite(guess) || e > F::kMaxExponent) m = limit - 1, e = F::kMaxExponent;
}

enum class Outcome { Value, OutOfRange };

// The nearest value of the format (ties to even) by exact comparison with the midpoints
// around a guess, stepping one unit in the last place at a time.
template <typename T>
Outcome nearest(const Decimal& number, T& result) {
    using F = Binary<T>;
    const std::uint64_t hidden = std::uint64_t(1) << (F::kBits - 1), limit = hidden << 1;
    std::uint64_t m = 0;
    int e = 0;
    decompose<T>(approximate(number), m, e);
    const ExactComparison value(number);
    for (;;) {
        int order = value.against(2 * m + 1, e - 1);
        if (order > 0 || (order == 0 && (m & 1))) {
            if (++m == limit) m = hidden, ++e;
            if (e > F::kMaxExponent) return Outcome::OutOfRange;
            continue;
        }
        const bool narrowBelow = m == hidden && e > F::kMinExponent;
        order = narrowBelow ? value.against(4 * m - 1, e - 2) : value.against(2 * m - 1, e - 1);
        if (order < 0 || (order == 0 && (m & 1))) {
            if (narrowBelow)
                m = limit - 1, --e;
            else if (--m == 0)
                return Outcome::OutOfRange;
            continue;
        }
        result = std::ldexp(static_cast<T>(m), e);
        return Outcome::Value;
    }
}

template <typename T>
Outcome convert(const Decimal& number, T& result) {
    using F = Binary<T>;
    if (number.kind == Kind::Infinite) {
        result = std::numeric_limits<T>::infinity();
    } else if (number.kind == Kind::NotANumber) {
        result = std::numeric_limits<T>::quiet_NaN();
    } else if (number.digits.empty()) {
        result = 0;
    } else {
        const std::int64_t magnitude = static_cast<std::int64_t>(number.digits.size()) + number.exponent;
        if (magnitude < F::kUnderflowMagnitude || magnitude > F::kOverflowMagnitude) return Outcome::OutOfRange;
        if (number.digits.size() <= F::kExactDigits && std::abs(number.exponent) <= F::kExactPow10) {
            // Both operands are exact, so the one rounding of the product is the right one.
            T digits = 0;
            for (char c : number.digits) digits = digits * 10 + static_cast<T>(c - '0');
            const T power = exactPow10<T>(static_cast<int>(std::abs(number.exponent)));
            result = number.exponent >= 0 ? digits * power : digits / power;
        } else if (nearest(number, result) == Outcome::OutOfRange) {
            return Outcome::OutOfRange;
        }
    }
    result = std::copysign(result, number.negative ? T(-1) : T(1));
    return Outcome::Value;
}

template <typename T>
std::size_t readLeadingAs(std::string_view text, T& value) {
    const Decimal number = scan(text);
    T result = 0;
    if (number.length == 0 || convert(number, result) == Outcome::OutOfRange) return 0;
    value = result;
    return number.length;
}

template <typename T>
std::optional<T> wholeAs(std::string_view text) {
    T value = 0;
    if (text.empty() || readLeadingAs(text, value) != text.size()) return std::nullopt;
    return value;
}

// The shortest digits d1 d2 ... with 0.d1d2... * 10^point reading back as value (finite,
// positive), by exact arithmetic on the interval of decimals that round to it.
template <typename T>
std::string shortestDigits(T value, int& point) {
    using F = Binary<T>;
    const std::uint64_t hidden = std::uint64_t(1) << (F::kBits - 1);
    int e = 0;
    std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(std::frexp(value, &e), F::kBits));
    e -= F::kBits;
    if (e < F::kMinExponent) m >>= (F::kMinExponent - e), e = F::kMinExponent;
    const bool even = (m & 1) == 0;
    // The gap below is half the gap above at a power of two, except at the smallest exponent.
    const bool narrowBelow = m == hidden && e > F::kMinExponent;
    BigUnsigned r(m), s(1), above(1), below(1);
    if (e >= 0) {
        r.shiftLeft(static_cast<unsigned>(e) + (narrowBelow ? 2 : 1));
        s.shiftLeft(narrowBelow ? 2 : 1);
        above.shiftLeft(static_cast<unsigned>(e) + (narrowBelow ? 1 : 0));
        below.shiftLeft(static_cast<unsigned>(e));
    } else {
        r.shiftLeft(narrowBelow ? 2 : 1);
        s.shiftLeft(static_cast<unsigned>(-e) + (narrowBelow ? 2 : 1));
        above.shiftLeft(narrowBelow ? 1 : 0);
    }
    point = static_cast<int>(std::ceil(std::log10(static_cast<double>(value))));
    if (point >= 0) {
        s.multiplyByPow10(static_cast<unsigned>(point));
    } else {
        r.multiplyByPow10(static_cast<unsigned>(-point));
        above.multiplyByPow10(static_cast<unsigned>(-point));
        below.multiplyByPow10(static_cast<unsigned>(-point));
    }
    const auto highReaches = [&](const BigUnsigned& high, const BigUnsigned& bound) {
        return even ? high >= bound : high > bound;
    };
    // The logarithm can be one off either way at powers of ten.
    while (highReaches(r + above, s)) s.multiplyAdd(10), ++point;
    for (;;) {
        BigUnsigned high = r + above;
        if (highReaches(high.multiplyAdd(10), s)) break;
        r.multiplyAdd(10), above.multiplyAdd(10), below.multiplyAdd(10), --point;
    }
    std::string digits;
    for (;;) {
        r.multiplyAdd(10), above.multiplyAdd(10), below.multiplyAdd(10);
        char digit = '0';
        while (r >= s) r -= s, ++digit;
        const bool low = even ? r <= below : r < below;
        const bool high = highReaches(r + above, s);
        if (!low && !high) {
            digits.push_back(digit);
            continue;
        }
        // Both neighbours read back: the nearer, the even one at an exact tie.
        const int nearer = low && high ? BigUnsigned::compare(r + r, s) : 0;
        if (high && (!low || nearer > 0 || (nearer == 0 && (digit - '0') % 2 == 1))) ++digit;
        digits.push_back(digit);
        return digits;
    }
}

// A value whose shortest digits end before the decimal point is a whole number. Its exact
// digits are as short as the digits padded with zeros and nearer, so they are preferred.
template <typename T>
std::string wholeDigits(T value, const std::string& digits, int point) {
    int e = 0;
    const auto m = static_cast<std::uint64_t>(std::ldexp(std::frexp(std::fabs(value), &e), Binary<T>::kBits));
    e -= Binary<T>::kBits;
    if (e <= 0) return digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    return BigUnsigned(m).shiftLeft(static_cast<unsigned>(e)).decimal();
}

template <typename T>
std::string formatAs(T value) {
    if (std::isnan(value)) return "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    int point = 0;
    const std::string digits = shortestDigits(std::fabs(value), point);
    const int count = static_cast<int>(digits.size());
    std::string plain;
    if (point <= 0)
        plain = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    else if (point < count)
        plain = digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
    else
        plain = wholeDigits(value, digits, point);
    const int exponent = point - 1;
    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    const std::string exponentDigits = std::to_string(std::abs(exponent));
    scientific += (exponent < 0 ? "e-" : "e+") + std::string(exponentDigits.size() < 2 ? "0" : "") + exponentDigits;
    return sign + (scientific.size() < plain.size() ? scientific : plain);
}

}  // namespace

std::size_t NumberText::readLeading(std::string_view text, double& value) { return readLeadingAs(text, value); }
std::size_t NumberText::readLeading(std::string_view text, float& value) { return readLeadingAs(text, value); }
std::optional<double> NumberText::toDouble(std::string_view text) { return wholeAs<double>(text); }
std::optional<float> NumberText::toFloat(std::string_view text) { return wholeAs<float>(text); }
std::string NumberText::format(double value) { return formatAs(value); }
std::string NumberText::format(float value) { return formatAs(value); }

}  // namespace engine
