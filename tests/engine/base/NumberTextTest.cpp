/*
 * Checks conversion between text and floating-point numbers in both directions, at the points
 * where rounding or range decides the result. Reading is tested in two modes: whole texts, which
 * are refused if anything is left over, and the longest number at the start of a text. Floats get
 * their own cases because reading through a double could round twice. Formatting is checked
 * against exact strings, and then thousands of pseudo-random bit patterns are formatted and read
 * back to the same bits, which ties the two directions together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "engine/base/NumberText.h"

using engine::NumberText;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// `name` becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores. `text` is a std::string because some cases are assembled from long runs of digits.
struct WholeCase {
    const char* name;
    std::string text;
    std::optional<double> expected;  // nullopt: refused
};

class WholeText : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeText, ReadsOrRefuses) {
    const std::optional<double> value = NumberText::toDouble(GetParam().text);
    // ASSERT stops the test on a mismatch, so past this line both sides hold a value or neither
    // does, and the dereferences below are valid.
    ASSERT_EQ(value.has_value(), GetParam().expected.has_value()) << GetParam().text;
    if (!value) return;
    // NaN compares unequal even to itself, so it needs its own check.
    if (std::isnan(*GetParam().expected)) {
        EXPECT_TRUE(std::isnan(*value));
    } else {
        EXPECT_EQ(*value, *GetParam().expected);
        // -0.0 == 0.0 holds, so the sign has to be compared separately.
        EXPECT_EQ(std::signbit(*value), std::signbit(*GetParam().expected));
    }
}

// Far more digits than a double can hold: "0." followed by these is nearer to 1.0 than to the
// double below it.
const std::string kManyNines(900, '9');

// The range cases come in pairs around a limit. Half the smallest subnormal is about
// 2.47032822920623272e-324: the text ending in 328 lies above it and rounds up to that subnormal,
// the one ending in 327 lies below, would become zero and is refused. An exponent cannot be judged
// without its digits: 0e999999999999999999 is plain zero, and 400 zeros after the point followed
// by 1e401 make exactly 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeText,
    ::testing::Values(
        WholeCase{"Integer", "42", 42.0}, WholeCase{"Fraction", "0.25", 0.25},
        WholeCase{"OneTenthIsTheNearestDouble", "0.1", 0.1}, WholeCase{"LeadingPlus", "+1.5", 1.5},
        WholeCase{"NegativeZero", "-0", -0.0}, WholeCase{"NoDigitsAfterPoint", "5.", 5.0},
        WholeCase{"NoDigitsBeforePoint", "-.5", -0.5}, WholeCase{"Exponent", "-1.5e2", -150.0},
        WholeCase{"UpperExponentWithPlus", "2E+3", 2000.0}, WholeCase{"NegativeExponent", "25e-2", 0.25},
        WholeCase{"LeadingZeros", "000.0012e3", 1.2}, WholeCase{"Infinity", "inf", kInf},
        WholeCase{"InfinitySpelledOut", "-Infinity", -kInf}, WholeCase{"NotANumber", "NaN", std::nan("")},
        WholeCase{"NotANumberWithPayload", "nan(0x1f)", std::nan("")},
        WholeCase{"LargestDouble", "1.7976931348623157e308", std::numeric_limits<double>::max()},
        WholeCase{"SmallestSubnormal", "4.9e-324", std::numeric_limits<double>::denorm_min()},
        WholeCase{"JustOverHalfTheSmallestRoundsUp", "2.4703282292062328e-324",
                  std::numeric_limits<double>::denorm_min()},
        WholeCase{"SmallestNormal", "2.2250738585072014e-308", std::numeric_limits<double>::min()},
        // 2^53 + 1 sits halfway between two doubles: ties go to the even one, and one
        // nonzero digit far past the seventeenth tips it up.
        WholeCase{"TieToEven", "9007199254740993", 9007199254740992.0},
        WholeCase{"TieBrokenByDigitFarAway", "9007199254740993." + std::string(700, '0') + "1", 9007199254740994.0},
        WholeCase{"OverlongDigits", "0." + kManyNines, 1.0},
        WholeCase{"OverlongInteger", "1" + std::string(300, '0'), 1e300},
        WholeCase{"HugeExponentOfZero", "0e999999999999999999", 0.0},
        WholeCase{"ExponentCancelsLongDigits", "0." + std::string(400, '0') + "1e401", 1.0},
        WholeCase{"Overflow", "1.7976931348623159e308", std::nullopt}, WholeCase{"FarOverflow", "1e400", std::nullopt},
        WholeCase{"UnderflowToZero", "2.4703282292062327e-324", std::nullopt},
        WholeCase{"FarUnderflow", "1e-5000000000000", std::nullopt}, WholeCase{"HexFloat", "0x1p3", std::nullopt},
        WholeCase{"TwoSigns", "+-1", std::nullopt}, WholeCase{"DoublePlus", "++1", std::nullopt},
        WholeCase{"LeadingBlank", " 1", std::nullopt}, WholeCase{"TrailingBlank", "1 ", std::nullopt},
        WholeCase{"Comma", "1,5", std::nullopt}, WholeCase{"DigitGroups", "1_000", std::nullopt},
        WholeCase{"ExponentWithoutDigits", "1e", std::nullopt},
        WholeCase{"ExponentSignWithoutDigits", "1e+", std::nullopt}, WholeCase{"OnlyPoint", ".", std::nullopt},
        WholeCase{"OnlySign", "-", std::nullopt}, WholeCase{"Empty", "", std::nullopt},
        WholeCase{"ExponentOnly", "e5", std::nullopt}, WholeCase{"InfinityWithTail", "infx", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeadingCase {
    const char* text;
    std::size_t length;  // 0: no number
    double value;
};

TEST(NumberTextLeading, TakesTheLongestNumberAtTheStart) {
    // An exponent counts if it has digits: "1e3x" gives three characters, "1e" just the "1".
    // "0x10" stops after the zero, and an unclosed "nan(" falls back to "nan". A number out of
    // range, 1e999, counts as no number at all.
    const LeadingCase cases[] = {
        {"12 apples", 2, 12.0}, {"1e3x", 3, 1000.0}, {"1e", 1, 1.0},           {"2e-", 1, 2.0},
        {"0x10", 1, 0.0},       {"-.5.5", 3, -0.5},  {"infx", 3, kInf},        {"nan(ab", 3, 0.0},
        {"apples", 0, 0.0},     {" 5", 0, 0.0},      {"1e999 apples", 0, 0.0}, {"", 0, 0.0},
    };
    for (const LeadingCase& c : cases) {
        // A value that no case expects, so a write on failure shows up.
        double value = -7.0;
        EXPECT_EQ(NumberText::readLeading(c.text, value), c.length) << c.text;
        if (c.length == 0) {
            EXPECT_EQ(value, -7.0) << c.text << ": left alone";
        } else if (!std::isnan(value)) {
            // The NaN case skips this; its 0.0 in the table is a placeholder.
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(NumberTextFloat, RoundsOnceStraightToFloat) {
    // Just below the midpoint of 1 + 2^-23 and 1 + 2^-22. Through a double it would land on
    // the midpoint and then tie to the even neighbour, the wrong one.
    EXPECT_EQ(NumberText::toFloat("1.0000001788139343261718749999"), std::nextafter(1.0f, 2.0f));
    // The largest float is about 3.40282347e38, so this text lies slightly above it but still
    // rounds back to it; 3.4028236e38 below is past the halfway point to the next power of two.
    EXPECT_EQ(NumberText::toFloat("3.4028235e38"), std::numeric_limits<float>::max());
    // The smallest float is about 1.4013e-45 and half of it about 7.006e-46: 1e-45 rounds up to
    // it, while 7e-46 falls just short and is refused.
    EXPECT_EQ(NumberText::toFloat("1e-45"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(NumberText::toFloat("3.4028236e38"), std::nullopt) << "rounds past the largest float";
    EXPECT_EQ(NumberText::toFloat("1e39"), std::nullopt);
    EXPECT_EQ(NumberText::toFloat("7e-46"), std::nullopt) << "rounds to zero";
    EXPECT_EQ(NumberText::toDouble("1e39"), 1e39) << "in range for a double";
}

TEST(NumberTextFormat, PrintsTheShortestOfPlainAndExponentForms) {
    EXPECT_EQ(NumberText::format(0.92f), "0.92");
    EXPECT_EQ(NumberText::format(0.1), "0.1");
    // The float overload needs enough digits to identify a float; the same value as a double would
    // need 0.10000000149011612.
    EXPECT_EQ(NumberText::format(0.1f), "0.1");
    EXPECT_EQ(NumberText::format(100.0), "100");
    EXPECT_EQ(NumberText::format(-2.75f), "-2.75");
    // Written out, this would take 21 characters against 5. At 0.001 both forms take five (the
    // other is 1e-03), and the plain one wins.
    EXPECT_EQ(NumberText::format(1e20), "1e+20");
    EXPECT_EQ(NumberText::format(1e-5), "1e-05");
    EXPECT_EQ(NumberText::format(0.001), "0.001");
    EXPECT_EQ(NumberText::format(std::numeric_limits<float>::max()), "3.4028235e+38");
    EXPECT_EQ(NumberText::format(std::numeric_limits<double>::max()), "1.7976931348623157e+308");
    EXPECT_EQ(NumberText::format(std::numeric_limits<double>::denorm_min()), "5e-324");
    EXPECT_EQ(NumberText::format(std::numeric_limits<float>::denorm_min()), "1e-45");
    // Whole numbers too large for their digits print exactly, at no extra length.
    EXPECT_EQ(NumberText::format(1152921504606846976.0), "1152921504606846976");
    EXPECT_EQ(NumberText::format(387419232.0f), "387419232");
    // Below a power of two the values lie twice as close: the nearest 16 digits miss it.
    EXPECT_EQ(NumberText::format(std::ldexp(1.0, -24)), "5.960464477539063e-08");
    EXPECT_EQ(NumberText::format(std::ldexp(1.0f, 87)), "1.5474251e+26");
    // At an exact tie of the last digit the even one is printed.
    EXPECT_EQ(NumberText::format(2525544.25f), "2525544.2");
    EXPECT_EQ(NumberText::format(0.0), "0");
    EXPECT_EQ(NumberText::format(-0.0f), "-0");
    EXPECT_EQ(NumberText::format(kInf), "inf");
    EXPECT_EQ(NumberText::format(-kInf), "-inf");
    EXPECT_EQ(NumberText::format(std::nanf("")), "nan");
}

// T and Bits must have the same size, as the bytes of one are copied into the other. Random bits,
// unlike random numbers from a range, reach all magnitudes, subnormals and both signs. The fixed
// seed makes a failure repeatable.
template <typename T, typename Bits>
void expectRoundTrips(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    for (int i = 0; i < 5000; ++i) {
        const Bits bits = static_cast<Bits>(random());
        T value;
        std::memcpy(&value, &bits, sizeof value);
        // Infinities and NaNs are skipped: about 1 pattern in 2048 for double and 1 in 256 for
        // float.
        if (!std::isfinite(value)) continue;
        const std::string text = NumberText::format(value);
        T back = 0;
        // The type of `back` makes the text be read as the type it was printed from, and the
        // length proves that the whole text was taken.
        ASSERT_EQ(NumberText::readLeading(text, back), text.size()) << text;
        // Comparing bytes also tells -0.0 from 0.0.
        ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
    }
}

TEST(NumberTextFormat, EveryFiniteValueReadsBackExactly) {
    expectRoundTrips<double, std::uint64_t>(1);
    expectRoundTrips<float, std::uint32_t>(2);
}

}  // namespace
