/*
 * Pins how numbers pass between text and floating point: which texts count as numeric, what value
 * they have, and how a value is printed. The checks ask for exact equality, infinity included. The
 * functions are called independently and the tests share only three long constant strings, which
 * show that length alone decides neither validity nor size.
 */
#include "engine/NumberServices.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// Its value, just under 1e10000, is far past the largest double, about 1.8e308.
const std::string tenThousandNines(10000, '9');
const std::string tenThousandDigitFive = std::string(9999, '0') + "5";
// Ten thousand characters worth 1e-9998, which is below the smallest double and must read as 0.
const std::string tenThousandDigitFraction = "0." + std::string(9997, '0') + "1";

TEST(NumberServices, NumericTestTakesTheWholeText) {
    struct Case {
        const char* name;
        std::string text;
        bool numeric;
    };
    // Numeric is a question of form, not of size: 1e39 passes though no single holds it. The texts
    // nan, inf and 0x10 are refused although the C library's strtod would take them.
    const Case cases[] = {
        {"empty", "", false},
        {"blanks only", "  ", false},
        {"letters", "abc", false},
        {"beyond a single", "1e39", true},
        {"nan", "nan", false},
        {"inf", "inf", false},
        {"hexadecimal", "0x10", false},
        {"comma as decimal separator", "1,5", false},
        {"sign alone", "+", false},
        {"point alone", ".", false},
        {"exponent without digits", "1e", false},
        {"exponent without mantissa", "e5", false},
        {"blanks, sign and exponent", " -1.5e3 ", true},
        {"upper-case exponent with sign", "2E+5", true},
        {"leading point", ".5", true},
        {"trailing point", "5.", true},
        {"two points", "1.5.2", false},
        {"blank after the sign", "- 5", false},
        {"blank inside", "5 5", false},
        {"trailing letter", "5x", false},
        {"ten thousand digits", tenThousandNines, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isNumeric(c.text), c.numeric);
    }
}

TEST(NumberServices, NumericValueReadsDecimalText) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::string text;
        double value;
    };
    const Case cases[] = {
        {"blanks, sign and exponent", " -1.5e3 ", -1500},
        {"plus sign", "+7", 7},
        {"leading zeros", "007", 7},
        {"leading point", ".5", 0.5},
        {"negative leading point", "-.25", -0.25},
        {"trailing point", "5.", 5},
        {"beyond a single, within a double", "1e39", 1e39},
        {"beyond a double", "1e400", infinity},
        {"beyond a double, negative", "-1e400", -infinity},
        {"too small for a double", "1e-400", 0},
        {"ten thousand nines", tenThousandNines, infinity},
        {"ten thousand digits worth five", tenThousandDigitFive, 5},
        {"ten thousand digits of a tiny fraction", tenThousandDigitFraction, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numericValue(c.text), c.value);
    }
}

TEST(NumberServices, PlainNumberTextShowsUpToSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // The exponent form starts where seven digits no longer show the whole part: 1234567 stays
    // plain, 1e7 does not. On the small side 0.0001 stays plain and 1.5e-5 switches. Negative zero
    // loses its sign.
    const Case cases[] = {
        {63, "63"},
        {31.5f, "31.5"},
        {0.5f, "0.5"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {100, "100"},
        {1234567, "1234567"},
        {1e7f, "1E+07"},
        {12345678, "1.234568E+07"},
        {1.5e-5f, "1.5E-05"},
        {0.0001f, "0.0001"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {-0.0f, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(plainNumberText(c.value), c.text);
    }
}

TEST(NumberServices, GeneralTextFollowsThePrecision) {
    // Precision counts significant digits, not decimals: four turn 1234.5678 into 1235, and
    // seventeen bring out the binary error of 0.1.
    EXPECT_EQ(generalText(1234.5678, 4), "1235");
    EXPECT_EQ(generalText(0.1, 17), "0.10000000000000001");
    EXPECT_EQ(generalText(1e100, 15), "1E+100");
    EXPECT_EQ(generalText(-0.0, 15), "0");
}

}  // namespace
