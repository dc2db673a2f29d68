/*
 * Checks how a StoredValue of one type reads back as bool, int, float and string. A table of cases
 * drives one parameterized test, which passes the shared defaults into the conversions and
 * compares the results with the row; a row that names a default expects that conversion to find no
 * value. Separate tests cover exact float text, NaN and the type names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/store/StoredValue.h"

namespace engine {
namespace {

// One stored value read back as every type, with defaults that no conversion produces by
// accident, so a wrongly taken default shows.
struct ConversionCase {
    const char* name;
    StoredValue stored;
    bool asBool;
    int asInt;
    float asFloat;
    std::string asString;
};

// A bool has no spare value to serve as a marker, so it is the rows expecting false that show this
// default was not taken.
constexpr bool kBoolDefault = true;
constexpr int kIntDefault = -77;
constexpr float kFloatDefault = -7.5f;

class StoredValueConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(StoredValueConversion, ReadsAsEveryType) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.stored.asBool(kBoolDefault), c.asBool);
    EXPECT_EQ(c.stored.asInt(kIntDefault), c.asInt);
    EXPECT_FLOAT_EQ(c.stored.asFloat(kFloatDefault), c.asFloat);
    EXPECT_EQ(c.stored.asString(), c.asString);
}

const float kFloatMax = std::numeric_limits<float>::max();

// A string gives its leading number and the rest is ignored, so "-4 apples" is -4, but a leading
// blank is not skipped and " 5" gives the defaults. An int read cuts toward zero while a bool read
// asks for nonzero, so 0.92 is 0 and yet true. The largest int expects 2147483648.0f because a
// float cannot hold 2147483647 and rounds it up.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredValueConversion,
    ::testing::Values(
        ConversionCase{"BoolTrue", StoredValue(true), true, 1, 1.0f, "true"},
        ConversionCase{"BoolFalse", StoredValue(false), false, 0, 0.0f, "false"},
        ConversionCase{"IntPositive", StoredValue(12), true, 12, 12.0f, "12"},
        ConversionCase{"IntZero", StoredValue(0), false, 0, 0.0f, "0"},
        ConversionCase{"IntNegative", StoredValue(-3), true, -3, -3.0f, "-3"},
        ConversionCase{"IntMax", StoredValue(std::numeric_limits<int>::max()), true, std::numeric_limits<int>::max(),
                       2147483648.0f, "2147483647"},
        ConversionCase{"FloatFraction", StoredValue(0.92f), true, 0, 0.92f, "0.92"},
        ConversionCase{"FloatTruncatesTowardZero", StoredValue(-2.75f), true, -2, -2.75f, "-2.75"},
        ConversionCase{"FloatWhole", StoredValue(1.0f), true, 1, 1.0f, "1"},
        ConversionCase{"FloatZero", StoredValue(0.0f), false, 0, 0.0f, "0"},
        ConversionCase{"FloatBeyondIntRange", StoredValue(kFloatMax), true, kIntDefault, kFloatMax, "3.4028235e+38"},
        ConversionCase{"StringTrue", StoredValue(std::string("true")), true, kIntDefault, kFloatDefault, "true"},
        ConversionCase{"StringFalse", StoredValue(std::string("false")), false, kIntDefault, kFloatDefault, "false"},
        ConversionCase{"StringNumber", StoredValue(std::string("12.7")), true, 12, 12.7f, "12.7"},
        ConversionCase{"StringLeadingNumber", StoredValue(std::string("-4 apples")), true, -4, -4.0f, "-4 apples"},
        ConversionCase{"StringZero", StoredValue(std::string("0")), false, 0, 0.0f, "0"},
        ConversionCase{"StringExponent", StoredValue(std::string("1e3")), true, 1000, 1000.0f, "1e3"},
        ConversionCase{"StringNoNumber", StoredValue(std::string("apples")), kBoolDefault, kIntDefault, kFloatDefault,
                       "apples"},
        ConversionCase{"StringLeadingBlank", StoredValue(std::string(" 5")), kBoolDefault, kIntDefault, kFloatDefault,
                       " 5"},
        ConversionCase{"StringEmpty", StoredValue(std::string()), kBoolDefault, kIntDefault, kFloatDefault, ""},
        ConversionCase{"StringBeyondIntRange", StoredValue(std::string("3000000000")), true, kIntDefault, 3e9f,
                       "3000000000"}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST(StoredValue, FloatTextReadsBackExactly) {
    const float samples[] = {0.1f, 1.0f / 3.0f, 1e-30f, 123456.789f, -0.92f};
    for (float sample : samples) {
        const StoredValue text(StoredValue(sample).asString());
        // An exact compare, unlike the table's EXPECT_FLOAT_EQ: text with too few digits would
        // name a neighbouring float and fail here.
        EXPECT_EQ(text.asFloat(0.0f), sample) << StoredValue(sample).asString();
    }
}

TEST(StoredValue, NanFloatReadAsIntGivesDefault) {
    // Converting NaN to int is undefined in C++, so asInt has to catch it before the cast.
    EXPECT_EQ(StoredValue(std::nanf("")).asInt(kIntDefault), kIntDefault);
}

TEST(StoredValue, TypeNamesRoundTrip) {
    const StoredValue values[] = {StoredValue(true), StoredValue(1), StoredValue(1.0f), StoredValue(std::string("x"))};
    for (const StoredValue& value : values) {
        StoredValue::Type parsed;
        // parsed starts uninitialized, so the test stops here if the name is not recognised.
        ASSERT_TRUE(StoredValue::typeFromName(value.typeName(), parsed)) << value.typeName();
        EXPECT_EQ(parsed, value.type());
    }
    StoredValue::Type unused;
    EXPECT_FALSE(StoredValue::typeFromName("double", unused));
}

}  // namespace
}  // namespace engine
