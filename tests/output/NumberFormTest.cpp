#include "output/numbers/NumberForm.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// The text writeNumbers gives, or nothing when the form cannot hold the value.
std::optional<std::string> numberText(double value, NumberForm form) {
    // The braces make a view of one value, since both functions take a run of numbers. A refused
    // value must stop here, before anything is written.
    if (!fitsForm({&value, 1}, form))
        return std::nullopt;
    // The buffer has room for one number of the widest form and a separator after it. The text of
    // a single value comes back without a separator, as the expected strings show.
    char buffer[numberTextRoom + numberSeparatorRoom];
    const char* const end = writeNumbers(buffer, std::end(buffer), {&value, 1}, form);
    // The returned end gives the length; nothing here relies on a terminating zero.
    return std::string(std::string_view(buffer, end));
}

struct Case {
    const char* name;
    double value;
    NumberForm form;
    // The first character is a minus or, for zero and above, a space, so 2 is expected as " 2" and
    // -2 as "-2".
    const char* expected;  // with its sign position
};

const Case numberTexts[] = {
    {"Rounded 31.5 goes to even 32", 31.5, NumberForm::Rounded, " 32"},
    {"Rounded 2.5 goes to even 2", 2.5, NumberForm::Rounded, " 2"},
    {"Rounded 3.5 goes to even 4", 3.5, NumberForm::Rounded, " 4"},
    {"Rounded -3.25", -3.25, NumberForm::Rounded, "-3"},
    {"Integer 31.5", 31.5, NumberForm::Integer, " 31"},
    {"Integer 2.5", 2.5, NumberForm::Integer, " 2"},
    {"Integer 3.5", 3.5, NumberForm::Integer, " 3"},
    {"Integer -3.25 floors down", -3.25, NumberForm::Integer, "-4"},
    {"Floating P 31.5", 31.5, NumberForm::FloatingPoint, " 31.5"},
    {"Floating P 2.5", 2.5, NumberForm::FloatingPoint, " 2.5"},
    {"Floating P 3.5", 3.5, NumberForm::FloatingPoint, " 3.5"},
    {"Floating P -3.25", -3.25, NumberForm::FloatingPoint, "-3.25"},
    {"Short Float 31.5", 31.5, NumberForm::ShortFloat, " 31.5"},
    {"Short Float 2.5", 2.5, NumberForm::ShortFloat, " 2.5"},
    {"Short Float 3.5", 3.5, NumberForm::ShortFloat, " 3.5"},
    {"Short Float -3.25", -3.25, NumberForm::ShortFloat, "-3.25"},

    {"Rounded -2.5 goes to even -2", -2.5, NumberForm::Rounded, "-2"},
    {"Rounded 0.5 goes to even 0", 0.5, NumberForm::Rounded, " 0"},
    {"Rounded largest", 2147483647.49, NumberForm::Rounded, " 2147483647"},
    {"Integer widest", -1.2345678901234567e308, NumberForm::Integer, "-1.23456789012346E+308"},
    {"Floating P widest", -3.4028234e38, NumberForm::FloatingPoint, "-3.402823E+38"},
    {"Rounded lowest half goes to even", -2147483648.5, NumberForm::Rounded, "-2147483648"},
    {"Integer keeps 15 digits", 123456789012345.0, NumberForm::Integer, " 123456789012345"},
    {"Integer beyond 15 digits has an exponent", 1234567890123456.0, NumberForm::Integer,
     " 1.23456789012346E+15"},
    {"Integer 1E+20", 1e20, NumberForm::Integer, " 1E+20"},
    {"Integer keeps double precision", 16777217.0, NumberForm::Integer, " 16777217"},
    {"Floating P prints the single, not the double", 1.0000005, NumberForm::FloatingPoint, " 1"},
    {"Floating P keeps 7 digits", 1.23456789, NumberForm::FloatingPoint, " 1.234568"},
    {"Floating P of a double's 0.1 is the single's", 0.1, NumberForm::FloatingPoint, " 0.1"},
    {"Floating P one third", 1.0 / 3, NumberForm::FloatingPoint, " 0.3333333"},
    {"Floating P 1E+07", 1e7, NumberForm::FloatingPoint, " 1E+07"},
    {"Floating P 9999999", 9999999.0, NumberForm::FloatingPoint, " 9999999"},
    {"Floating P small exponent", 1.5e-5, NumberForm::FloatingPoint, " 1.5E-05"},
    {"Floating P 0.0001 has no exponent", 0.0001, NumberForm::FloatingPoint, " 0.0001"},
    {"Floating P negative exponent", -2.5e-7, NumberForm::FloatingPoint, "-2.5E-07"},
    {"Floating P largest single", std::numeric_limits<float>::max(), NumberForm::FloatingPoint,
     " 3.402823E+38"},
    {"Floating P rounding down to the largest single", 3.4028235e38, NumberForm::FloatingPoint,
     " 3.402823E+38"},
    {"Floating P below one", 0.5, NumberForm::FloatingPoint, " 0.5"},
    {"Floating P negative below one", -0.25, NumberForm::FloatingPoint, "-0.25"},
    {"Short Float rounds to four decimals", 1.23456789, NumberForm::ShortFloat, " 1.2346"},
    {"Short Float exact half goes to even down", 0.03125, NumberForm::ShortFloat, " 0.0312"},
    {"Short Float exact half goes to even up", 0.09375, NumberForm::ShortFloat, " 0.0938"},
    {"Short Float 0.00005 is just above the half", 0.00005, NumberForm::ShortFloat, " 0.0001"},
    {"Short Float drops trailing zeros", 2.00001, NumberForm::ShortFloat, " 2"},
    {"Short Float rounds up to a whole", 0.99995, NumberForm::ShortFloat, " 1"},
    {"Short Float has no exponent", 1e7, NumberForm::ShortFloat, " 10000000"},
    {"Short Float tiny is zero", 1.5e-5, NumberForm::ShortFloat, " 0"},
    {"Short Float below one", 0.5, NumberForm::ShortFloat, " 0.5"},
    {"Short Float negative below one", -0.25, NumberForm::ShortFloat, "-0.25"},
    {"Short Float largest", 922337203685477.5, NumberForm::ShortFloat, " 922337203685477.5"},
    {"Short Float keeps eighths near the largest", 922337203685477.375, NumberForm::ShortFloat,
     " 922337203685477.375"},
    {"Short Float lowest", -922337203685477.5, NumberForm::ShortFloat, "-922337203685477.5"},

    {"Rounded 999 is one group of digits", 999, NumberForm::Rounded, " 999"},
    {"Rounded 1000 starts a second group", 1000, NumberForm::Rounded, " 1000"},
    {"Rounded 999999", 999999, NumberForm::Rounded, " 999999"},
    {"Rounded a million", 1e6, NumberForm::Rounded, " 1000000"},
    {"Rounded minus a million", -1e6, NumberForm::Rounded, "-1000000"},
    {"Integer 1E+15", 1e15, NumberForm::Integer, " 1E+15"},
    {"Integer fifteen nines", -999999999999999.0, NumberForm::Integer, "-999999999999999"},
    {"Integer -0.5 floors to -1", -0.5, NumberForm::Integer, "-1"},
    {"Floating P tie goes to the even digit", 12345675.0, NumberForm::FloatingPoint,
     " 1.234568E+07"},
    {"Floating P rounding up to a power of ten", -9.9999995e-33, NumberForm::FloatingPoint,
     "-1E-32"},
    {"Floating P smallest subnormal", 1.401298464324817e-45, NumberForm::FloatingPoint,
     " 1.401298E-45"},
    {"Floating P whole digits and a fraction", 123456.7, NumberForm::FloatingPoint, " 123456.7"},
    {"Short Float negative tie goes to even", -0.03125, NumberForm::ShortFloat, "-0.0312"},
    {"Short Float beyond 2^33", 8589934592.00005, NumberForm::ShortFloat, " 8589934592"},

    {"Rounded negative zero", -0.0, NumberForm::Rounded, " 0"},
    {"Rounded small negative", -0.4, NumberForm::Rounded, " 0"},
    {"Integer negative zero", -0.0, NumberForm::Integer, " 0"},
    {"Floating P negative zero", -0.0, NumberForm::FloatingPoint, " 0"},
    {"Floating P negative below the single range", -1e-50, NumberForm::FloatingPoint, " 0"},
    {"Short Float negative zero", -0.0, NumberForm::ShortFloat, " 0"},
    {"Short Float small negative", -0.00004, NumberForm::ShortFloat, " 0"},
};

// These are compile-time checks, so a wrong width stops the build before any test runs. A width
// counts the sign, the point and the exponent.
TEST(NumberForm, WidestTextsAreThoseOfTheLimits) {
    static_assert(widestNumberText(NumberForm::Rounded) == std::string_view("-2147483648").size());
    static_assert(widestNumberText(NumberForm::Integer) ==
                  std::string_view("-1.23456789012346E+308").size());
    static_assert(widestNumberText(NumberForm::FloatingPoint) ==
                  std::string_view("-3.402823E+38").size());
    // This width is that of the limit with all four decimals, 21 characters. Doubles of that
    // magnitude lie an eighth apart, so the nearest one below the limit is written with a single
    // decimal, .5.
    static_assert(widestNumberText(NumberForm::ShortFloat) ==
                  std::string_view("-922337203685477.5807").size());
    // One buffer size serves all forms because Integer is the widest: 22 characters against 11 for
    // Rounded, 13 for Floating P and 21 for Short Float.
    static_assert(numberTextRoom == widestNumberText(NumberForm::Integer));
}

TEST(NumberForm, WritesEachFormWithItsSignPosition) {
    for (const Case& c : numberTexts) {
        const std::optional<std::string> text = numberText(c.value, c.form);
        // A refused value ends the test here, because the lines below read the optional's text.
        ASSERT_TRUE(text) << c.name;
        EXPECT_EQ(*text, c.expected) << c.name;
        // Callers size their buffers by this width, so no text may exceed it.
        EXPECT_LE(text->size(), widestNumberText(c.form)) << c.name;
    }
}

struct OutOfForm {
    const char* name;
    double value;
    NumberForm form;
};

// The finite rows near a limit sit just past it, and several have a partner in the table above
// that still fits. 2147483647.5 goes to even 2147483648, one too many, while 2147483647.49 rounds
// down and fits. 3.4028236e38 rounds past the largest single, while 3.4028235e38 rounds back to
// it. For Short Float, 922337203685477.625 is the very next double after .5, and the limit of
// .5807 lies between them.
const OutOfForm valuesThatDoNotFit[] = {
    {"Rounded half above the largest goes to even beyond", 2147483647.5, NumberForm::Rounded},
    {"Rounded beyond the lowest", -2147483649.0, NumberForm::Rounded},
    {"Rounded infinity", infinity, NumberForm::Rounded},
    {"Rounded NaN", notANumber, NumberForm::Rounded},
    {"Integer infinity", -infinity, NumberForm::Integer},
    {"Integer NaN", notANumber, NumberForm::Integer},
    {"Floating P beyond the single range", 1e39, NumberForm::FloatingPoint},
    {"Floating P beyond the negative single range", -1e39, NumberForm::FloatingPoint},
    {"Floating P rounding up beyond the largest single", 3.4028236e38, NumberForm::FloatingPoint},
    {"Floating P NaN", notANumber, NumberForm::FloatingPoint},
    {"Short Float just beyond the largest", 922337203685477.625, NumberForm::ShortFloat},
    {"Short Float just beyond the lowest", -922337203685477.625, NumberForm::ShortFloat},
    {"Short Float far beyond", 1e30, NumberForm::ShortFloat},
    {"Short Float infinity", infinity, NumberForm::ShortFloat},
};

// The empty optional comes from fitsForm alone; writeNumbers is never reached for these values.
TEST(NumberForm, RefusesAValueTheFormCannotHold) {
    for (const OutOfForm& c : valuesThatDoNotFit)
        EXPECT_FALSE(numberText(c.value, c.form)) << c.name;
}

// The captions are C strings, so they are compared by content and not by pointer.
TEST(NumberForm, CaptionsAreThoseOfTheOptionButtons) {
    EXPECT_STREQ(numberFormCaption(NumberForm::Rounded), "Rounded");
    EXPECT_STREQ(numberFormCaption(NumberForm::Integer), "Integer");
    EXPECT_STREQ(numberFormCaption(NumberForm::FloatingPoint), "Floating P");
    EXPECT_STREQ(numberFormCaption(NumberForm::ShortFloat), "Short Float");
}

}  // namespace
