#include "output/numbers/DecimalText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Takes any writer that is given the two ends of a buffer and a value and returns the end of what
// it wrote. The length comes from that pointer alone, so no terminating zero is needed.
template <typename Write, typename Number>
std::string written(Write write, Number value) {
    char buffer[64];
    const char* const end = write(buffer, buffer + sizeof buffer, value);
    // The range constructor needs two pointers of one type; without the cast, buffer would be a
    // char* and end a const char*.
    return std::string(static_cast<const char*>(buffer), end);
}

// What C's printf writes; the tests run in the C locale.
std::string printed(const char* format, double value) {
    // Even the largest double fits under "%.4f": a sign, 309 digits, the point, four decimals and
    // the terminating zero make 316.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// "%.4f" less its trailing zeros and then a bare point.
std::string printedFixed4Trimmed(double value) {
    std::string text = printed("%.4f", value);
    // The point stops the trimming, so zeros of the whole part stay: "10.0000" becomes "10." and
    // then "10".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

TEST(DecimalText, WidestTextsFollowFromTheLimits) {
    // The compiler checks these, so a wrong limit stops the build. For singles the longest
    // exponent text and the longest fixed text are both 12 characters; a double can need a third
    // exponent digit, which brings its 15 digits to 21 characters.
    static_assert(decimalDigits(0) == 1 && decimalDigits(9) == 1 && decimalDigits(10) == 2);
    static_assert(decimalDigits(std::numeric_limits<std::uint64_t>::max()) == 20);
    static_assert(widestDecimalExponent<float>() == 45);    // 1.401298E-45
    static_assert(widestDecimalExponent<double>() == 324);  // 4.94065645841247E-324
    static_assert(widestGeneralText<float>(7) == std::string_view("3.402823E+38").size());
    static_assert(widestGeneralText<float>(7) == std::string_view("0.0001234567").size());
    static_assert(widestGeneralText<double>(15) ==
                  std::string_view("1.23456789012346E-308").size());
}

// A single and its text of up to seven digits. The layout depends on the exponent after rounding:
// the single nearest 0.0001 lies slightly below it but rounds up to it, so it is still written in
// the fixed form. Smaller values, and those from 1e7 up, take an exponent.
struct SingleCase {
    const char* name;
    float value;
    const char* expected;
};

// Worked out from C's "%.7G" at the edges of the layout and of the short path.
const SingleCase singles[] = {
    {"zero", 0.0f, "0"},
    {"one", 1.0f, "1"},
    {"a half", 0.5f, "0.5"},
    {"the single nearest 0.1", 0.1f, "0.1"},
    {"seven whole digits", 9999999.0f, "9999999"},
    {"a million", 1e6f, "1000000"},
    {"ten million takes an exponent", 1e7f, "1E+07"},
    {"eight digits round", 16777216.0f, "1.677722E+07"},
    {"a tie goes to the even digit up", 12345675.0f, "1.234568E+07"},
    {"a tie goes to the even digit down", 12345665.0f, "1.234566E+07"},
    {"the single nearest 0.0001 stays fixed", 0.0001f, "0.0001"},
    {"the single nearest 0.00001 takes an exponent", 0.00001f, "1E-05"},
    {"a small exponent", 1.5e-5f, "1.5E-05"},
    {"rounding up to the next power of ten", 9.9999995e-33f, "1E-32"},
    {"a fraction after whole digits", 123456.7f, "123456.7"},
    {"the largest single", std::numeric_limits<float>::max(), "3.402823E+38"},
    {"the smallest normal single", std::numeric_limits<float>::min(), "1.175494E-38"},
    {"the smallest subnormal single", std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
};

TEST(DecimalText, SingleGeneral7AtTheEdges) {
    for (const SingleCase& c : singles)
        EXPECT_EQ(written(writeSingleGeneral7, c.value), c.expected) << c.name;
}

// Every 4099th single over the whole positive range, and the thousand singles on either side of
// every power of ten, where the exponent and the layout change.
std::vector<float> singlesToSweep() {
    std::vector<float> result;
    const auto largest = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max());
    // The bit patterns of positive singles are in the same order as their values, so stepping
    // through the bits covers every exponent, subnormals included. The step is odd, so the lowest
    // bit changes each time.
    for (std::uint32_t bits = 1; bits <= largest; bits += 4099)
        result.push_back(std::bit_cast<float>(bits));
    for (int exponent = -45; exponent <= 38; ++exponent) {
        // strtof gives the single nearest to the power directly, without rounding twice by way of
        // a double.
        const float power = std::strtof(("1e" + std::to_string(exponent)).c_str(), nullptr);
        float below = power;
        float above = power;
        for (int i = 0; i < 1000; ++i) {
            result.push_back(below);
            result.push_back(above);
            // From 1e-45 the first step down reaches zero and the later ones stay there, which
            // only repeats the case of zero.
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, std::numeric_limits<float>::infinity());
        }
    }
    // Whole singles above 2^23 with an eighth digit of 5: ties between two seven-digit numbers.
    for (std::uint32_t whole = 10000005; whole < 16777216; whole += 1230)
        result.push_back(static_cast<float>(whole));
    return result;
}

TEST(DecimalText, SingleGeneral7WritesWhatPrintfWrites) {
    int mismatches = 0;
    for (const float value : singlesToSweep()) {
        const std::string expected = printed("%.7G", value);
        // Every mismatch is counted, but only the first ten are reported, so a broken writer does
        // not flood the output. The bits are given because neighbouring singles can share one
        // seven-digit text.
        if (written(writeSingleGeneral7, value) != expected && ++mismatches <= 10)
            ADD_FAILURE() << "bits " << std::bit_cast<std::uint32_t>(value) << ": " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

// A row for either of the two double writers; the list it stands in decides which one is called.
struct DoubleCase {
    const char* name;
    double value;
    const char* expected;
};

// 999999999999999 is the last value written plainly, and from 1e15 on the text has an exponent.
// Two to the 53 is 9007199254740992, whose sixteenth digit is rounded away.
const DoubleCase wholeDoubles[] = {
    {"zero", 0.0, "0"},
    {"fifteen nines", 999999999999999.0, "999999999999999"},
    {"ten to the fifteen takes an exponent", 1e15, "1E+15"},
    {"sixteen digits round", 1234567890123456.0, "1.23456789012346E+15"},
    {"two to the 53", 9007199254740992.0, "9.00719925474099E+15"},
    {"the largest double", std::numeric_limits<double>::max(), "1.79769313486232E+308"},
};

TEST(DecimalText, WholeGeneral15AtTheEdges) {
    for (const DoubleCase& c : wholeDoubles)
        EXPECT_EQ(written(writeWholeGeneral15, c.value), c.expected) << c.name;
}

// A tie is judged on the exact binary value, not on the decimal in the source. 0.03125 is exactly
// 312.5 ten-thousandths and goes to 312, and 0.09375 is 937.5 and goes to 938. The double nearest
// 0.00005 lies just above its tie and the one nearest 2.00005 just below, so they give 0.0001 and
// 2.
const DoubleCase fixedDoubles[] = {
    {"zero", 0.0, "0"},
    {"a tie goes to the even digit down", 0.03125, "0.0312"},
    {"a tie goes to the even digit up", 0.09375, "0.0938"},
    {"a tie after whole digits", 1.03125, "1.0312"},
    {"just above a half", 0.00005, "0.0001"},
    {"rounding up to a whole", 0.99995, "1"},
    {"dropping to a whole", 2.00005, "2"},
    {"just below two to the 33", 8589934591.99995, "8589934592"},
    {"just above two to the 33", 8589934592.00005, "8589934592"},
    {"the largest Short Float", 922337203685477.5, "922337203685477.5"},
};

TEST(DecimalText, Fixed4TrimmedAtTheEdges) {
    for (const DoubleCase& c : fixedDoubles)
        EXPECT_EQ(written(writeFixed4Trimmed, c.value), c.expected) << c.name;
}

// Magnitudes spread evenly over their decimal exponents, from the given range.
std::vector<double> spreadMagnitudes(double lowestExponent, double highestExponent) {
    // The seed is fixed, so a mismatch found in one run can be found again in the next.
    std::mt19937_64 engine(20240611);
    std::uniform_real_distribution<double> exponent(lowestExponent, highestExponent);
    std::vector<double> result;
    for (int i = 0; i < 200000; ++i)
        result.push_back(std::pow(10.0, exponent(engine)));
    return result;
}

TEST(DecimalText, WholeGeneral15WritesWhatPrintfWrites) {
    std::vector<double> values = spreadMagnitudes(0, 308);
    // The exponents start at 0, so each value is still at least 1 after its fraction is dropped.
    for (double& value : values)
        value = std::floor(value);
    // Crosses 1e15, where the layout changes. Whole numbers of this size are exact in a double, so
    // adding one always moves on.
    for (double whole = 1e15 - 1000; whole < 1e15 + 1000; ++whole)
        values.push_back(whole);
    int mismatches = 0;
    for (const double value : values) {
        const std::string expected = printed("%.15G", value);
        if (written(writeWholeGeneral15, value) != expected && ++mismatches <= 10)
            ADD_FAILURE() << printed("%.17g", value) << ": " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(DecimalText, Fixed4TrimmedWritesWhatPrintfWrites) {
    // Ten to the 14.96 is about 9.12e14, just under the largest Short Float in the list above. The
    // low end reaches values too small for four decimals, which have to come out as 0.
    std::vector<double> values = spreadMagnitudes(-6, 14.96);
    // Multiples of 1/32 and 1/64 whose ten-thousandths end in a half: exact ties.
    for (int k = 0; k < 20000; ++k) {
        values.push_back(k / 32.0);
        // 1e9 takes 30 bits and the 64ths six more, so the sum is exact in a double and a tie
        // remains a tie.
        values.push_back(k / 64.0 + 1e9);
    }
    // Steps of a tenth of the last decimal, up to 0.01 on either side of two to the 33.
    for (int k = -1000; k < 1000; ++k)
        values.push_back(0x1p33 + k * 0.00001);
    int mismatches = 0;
    for (const double value : values) {
        const std::string expected = printedFixed4Trimmed(value);
        if (written(writeFixed4Trimmed, value) != expected && ++mismatches <= 10)
            ADD_FAILURE() << printed("%.17g", value) << ": " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(DecimalText, WholeDigitsOfTheWholeRange) {
    // Zero must give one digit and not an empty text. 2147483648 is one more than a signed 32-bit
    // integer holds, and the last value is the widest, at 20 digits.
    EXPECT_EQ(written(writeWholeDigits<std::uint64_t>, std::uint64_t{0}), "0");
    EXPECT_EQ(written(writeWholeDigits<std::uint64_t>, std::uint64_t{2147483648}), "2147483648");
    EXPECT_EQ(written(writeWholeDigits<std::uint64_t>, std::numeric_limits<std::uint64_t>::max()),
              "18446744073709551615");
}

TEST(DecimalText, TextIsCutAtTheEndOfTheBuffer) {
    struct Cut {
        const char* name;
        std::string text;
        const char* expected;
    };
    // The '#' right after the room shows whether the writer went past its end, so room has to stay
    // below 64. A text that does not fit must keep its first characters, and the returned pointer
    // must be the end of the room.
    const auto cut = [](auto write, auto value, std::size_t room) {
        char buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        const char* const end = write(buffer, buffer + room, value);
        EXPECT_EQ(buffer[room], '#') << "written past the end";
        return std::string(static_cast<const char*>(buffer), end);
    };
    const Cut cuts[] = {
        {"short path of a single", cut(writeSingleGeneral7, 0.3333333f, 4), "0.33"},
        {"std::to_chars of a single", cut(writeSingleGeneral7, 1e7f, 3), "1E+"},
        {"whole digits", cut(writeWholeDigits<std::uint64_t>, std::uint64_t{123456}, 2), "12"},
        {"four decimals", cut(writeFixed4Trimmed, 2.5, 1), "2"},
        {"no room at all", cut(writeWholeGeneral15, 1e300, 0), ""},
    };
    for (const Cut& c : cuts)
        EXPECT_EQ(c.text, c.expected) << c.name;
}

}  // namespace
