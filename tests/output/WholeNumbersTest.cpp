#include "output/numbers/WholeNumbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "FullSizeOptions.h"

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

constexpr auto Unsigned = Signedness::Unsigned;
constexpr auto Signed = Signedness::Signed;

struct Case {
    const char* name;
    std::vector<double> values;
    SizeOptions options;
    Signedness signedness;              // expected
    std::vector<std::int64_t> numbers;  // expected, when it fits
    const char* message;                // expected, when it fails
};

const Case cases[] = {
    // Without a negative number a table is unsigned, and every size reaches its ends.
    {"unsigned byte ends", {0, 255}, sizeOptions(WholeSize::Byte), Unsigned, {0, 255}, nullptr},
    {"unsigned word ends", {0, 65535}, sizeOptions(WholeSize::Word), Unsigned, {0, 65535}, nullptr},
    {"unsigned long ends",
     {0, 4294967295.0},
     sizeOptions(WholeSize::Long),
     Unsigned,
     {0, 4294967295},
     nullptr},
    {"signed byte ends", {-128, 127}, sizeOptions(WholeSize::Byte), Signed, {-128, 127}, nullptr},
    {"signed word ends",
     {-32768, 32767},
     sizeOptions(WholeSize::Word),
     Signed,
     {-32768, 32767},
     nullptr},
    {"signed long ends",
     {-2147483648.0, 2147483647.0},
     sizeOptions(WholeSize::Long),
     Signed,
     {-2147483648, 2147483647},
     nullptr},

    // Rounding as the Rounded form: to nearest, halves to even, before the range is checked.
    {"halves go to even",
     {0.5, 1.5, 2.5, -2.5},
     sizeOptions(WholeSize::Byte),
     Signed,
     {0, 2, 2, -2},
     nullptr},
    {"254.5 goes to even 254", {254.5}, sizeOptions(WholeSize::Byte), Unsigned, {254}, nullptr},
    {"255.5 goes to even 256, beyond a byte",
     {255.5},
     sizeOptions(WholeSize::Byte),
     Unsigned,
     {},
     "value 256 at index 0 does not fit an unsigned byte"},
    {"-128.5 goes to even -128", {-128.5}, sizeOptions(WholeSize::Byte), Signed, {-128}, nullptr},
    {"-0.4 rounds to 0 and leaves the table unsigned",
     {-0.4, 255},
     sizeOptions(WholeSize::Byte),
     Unsigned,
     {0, 255},
     nullptr},
    {"-0.5 rounds to a zero, not a negative",
     {-0.5},
     sizeOptions(WholeSize::Byte),
     Unsigned,
     {0},
     nullptr},

    // Overflow::Error at one past each end.
    {"the index and the value that does not fit",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 300},
     sizeOptions(WholeSize::Byte),
     Unsigned,
     {},
     "value 300 at index 17 does not fit an unsigned byte"},
    {"256 in an unsigned byte",
     {256},
     sizeOptions(WholeSize::Byte),
     Unsigned,
     {},
     "value 256 at index 0 does not fit an unsigned byte"},
    {"-129 in a signed byte",
     {-129},
     sizeOptions(WholeSize::Byte),
     Signed,
     {},
     "value -129 at index 0 does not fit a signed byte"},
    {"a negative makes 200 too large for a byte",
     {-1, 200},
     sizeOptions(WholeSize::Byte),
     Signed,
     {},
     "value 200 at index 1 does not fit a signed byte"},
    {"65536 in an unsigned word",
     {65536},
     sizeOptions(WholeSize::Word),
     Unsigned,
     {},
     "value 65536 at index 0 does not fit an unsigned word"},
    {"-32769 in a signed word",
     {-32769},
     sizeOptions(WholeSize::Word),
     Signed,
     {},
     "value -32769 at index 0 does not fit a signed word"},
    {"4294967296 in an unsigned long",
     {4294967296.0},
     sizeOptions(WholeSize::Long),
     Unsigned,
     {},
     "value 4294967296 at index 0 does not fit an unsigned long"},
    {"-2147483649 in a signed long",
     {-2147483649.0},
     sizeOptions(WholeSize::Long),
     Signed,
     {},
     "value -2147483649 at index 0 does not fit a signed long"},
    {"a value beyond an int64 is named in general notation",
     {1e20},
     sizeOptions(WholeSize::Long),
     Unsigned,
     {},
     "value 1E+20 at index 0 does not fit an unsigned long"},

    // Forced signedness.
    {"forced signed without a negative",
     {1, 127},
     sizeOptions(WholeSize::Byte, Signed),
     Signed,
     {1, 127},
     nullptr},
    {"forced signed refuses 128",
     {127, 128},
     sizeOptions(WholeSize::Byte, Signed),
     Signed,
     {},
     "value 128 at index 1 does not fit a signed byte"},
    {"forced unsigned refuses -1",
     {-1},
     sizeOptions(WholeSize::Byte, Unsigned),
     Unsigned,
     {},
     "value -1 at index 0 does not fit an unsigned byte"},

    // Overflow::Wrap keeps the low bits of the whole number, two's complement for negatives.
    {"wrap unsigned byte",
     {255, 256, 300, 511},
     sizeOptions(WholeSize::Byte, std::nullopt, Overflow::Wrap),
     Unsigned,
     {255, 0, 44, 255},
     nullptr},
    {"wrap a negative into an unsigned byte",
     {-1, -256, -257},
     sizeOptions(WholeSize::Byte, Unsigned, Overflow::Wrap),
     Unsigned,
     {255, 0, 255},
     nullptr},
    {"wrap signed byte",
     {-129, 128, 255, -128},
     sizeOptions(WholeSize::Byte, Signed, Overflow::Wrap),
     Signed,
     {127, -128, -1, -128},
     nullptr},
    {"wrap signed word",
     {32768, 65535, -32769},
     sizeOptions(WholeSize::Word, Signed, Overflow::Wrap),
     Signed,
     {-32768, -1, 32767},
     nullptr},
    {"wrap unsigned long",
     {4294967296.0, -1, 1e20},
     sizeOptions(WholeSize::Long, Unsigned, Overflow::Wrap),
     Unsigned,
     {0, 4294967295, 1661992960},
     nullptr},
    {"wrap signed long",
     {2147483648.0, -2147483649.0, -1e20},
     sizeOptions(WholeSize::Long, Signed, Overflow::Wrap),
     Signed,
     {-2147483648, 2147483647, -1661992960},
     nullptr},

    // Overflow::Saturate clamps to the ends.
    {"saturate unsigned byte",
     {300, 255, 1e300},
     sizeOptions(WholeSize::Byte, std::nullopt, Overflow::Saturate),
     Unsigned,
     {255, 255, 255},
     nullptr},
    {"saturate a negative into an unsigned byte",
     {-5},
     sizeOptions(WholeSize::Byte, Unsigned, Overflow::Saturate),
     Unsigned,
     {0},
     nullptr},
    {"saturate signed byte",
     {-1000, 1000, -128, 127},
     sizeOptions(WholeSize::Byte, std::nullopt, Overflow::Saturate),
     Signed,
     {-128, 127, -128, 127},
     nullptr},
    {"saturate signed word",
     {-32769, 32768},
     sizeOptions(WholeSize::Word, std::nullopt, Overflow::Saturate),
     Signed,
     {-32768, 32767},
     nullptr},
    {"saturate unsigned long",
     {4294967296.0, 1e20},
     sizeOptions(WholeSize::Long, std::nullopt, Overflow::Saturate),
     Unsigned,
     {4294967295, 4294967295},
     nullptr},
    {"saturate signed long",
     {-1e20, 2147483648.0},
     sizeOptions(WholeSize::Long, std::nullopt, Overflow::Saturate),
     Signed,
     {-2147483648, 2147483647},
     nullptr},

    // A value that is not finite has no whole number to wrap or clamp.
    {"infinity even when saturating",
     {1, infinity},
     sizeOptions(WholeSize::Byte, std::nullopt, Overflow::Saturate),
     Unsigned,
     {},
     "value inf at index 1 does not fit an unsigned byte"},
    {"minus infinity even when wrapping",
     {-infinity},
     sizeOptions(WholeSize::Word, std::nullopt, Overflow::Wrap),
     Signed,
     {},
     "value -inf at index 0 does not fit a signed word"},
    {"NaN",
     {notANumber},
     sizeOptions(WholeSize::Long),
     Unsigned,
     {},
     "value nan at index 0 does not fit an unsigned long"},

    // A narrower width: its own ends, and each policy applies at its bits, stored in the size.
    {"12 unsigned bits of a word end at 4095",
     {0, 4095},
     sizeOptions(WholeSize::Word, Unsigned, Overflow::Error, 12),
     Unsigned,
     {0, 4095},
     nullptr},
    {"4096 does not fit 12 unsigned bits",
     {4096},
     sizeOptions(WholeSize::Word, Unsigned, Overflow::Error, 12),
     Unsigned,
     {},
     "value 4096 at index 0 does not fit 12 bits of an unsigned word"},
    {"12 signed bits wrap at 12 bits",
     {2048, -2049},
     sizeOptions(WholeSize::Word, Signed, Overflow::Wrap, 12),
     Signed,
     {-2048, 2047},
     nullptr},
    {"12 signed bits saturate at 12 bits",
     {5000, -5000},
     sizeOptions(WholeSize::Word, Signed, Overflow::Saturate, 12),
     Signed,
     {2047, -2048},
     nullptr},
    {"one unsigned bit wraps to its low bit",
     {2, 3},
     sizeOptions(WholeSize::Long, Unsigned, Overflow::Wrap, 1),
     Unsigned,
     {0, 1},
     nullptr},
    {"one signed bit holds -1 and 0",
     {-1, 0, 1},
     sizeOptions(WholeSize::Byte, Signed, Overflow::Saturate, 1),
     Signed,
     {-1, 0, 0},
     nullptr},
    {"a width beyond the size is refused",
     {0},
     sizeOptions(WholeSize::Byte, Unsigned, Overflow::Error, 9),
     Unsigned,
     {},
     "a byte holds 1 to 8 bits, not 9"},
    {"no width is refused",
     {0},
     sizeOptions(WholeSize::Long, Unsigned, Overflow::Error, 0),
     Unsigned,
     {},
     "a long holds 1 to 32 bits, not 0"},
};

// Each number as the output works it out.
std::vector<std::int64_t> numbersOf(const SizedNumbers& numbers) {
    std::vector<std::int64_t> all;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        all.push_back(numbers.number(i));
    return all;
}

std::vector<std::uint32_t> bitsOf(const SizedNumbers& numbers) {
    std::vector<std::uint32_t> all;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        all.push_back(numbers.bits(i));
    return all;
}

TEST(WholeNumbers, RoundsAndFitsEachValueOrFailsWithItsIndex) {
    for (const Case& c : cases) {
        SizedNumbers numbers;
        const Result r = checkSized(c.values, c.options, numbers);
        if (c.message) {
            EXPECT_FALSE(r.ok) << c.name;
            EXPECT_EQ(r.message, c.message) << c.name;
            continue;
        }
        ASSERT_TRUE(r.ok) << c.name << ": " << r.message;
        EXPECT_EQ(numbers.options.size, c.options.size) << c.name;
        EXPECT_EQ(numbers.signedness, c.signedness) << c.name;
        EXPECT_EQ(numbersOf(numbers), c.numbers) << c.name;
    }
}

// Each rule at the halves on both sides of zero and off them, as C's functions and casts give it.
TEST(WholeNumbers, RoundsAsTheRuleChosen) {
    const std::vector<double> values{-2.5, -1.5, -0.5, 0.5, 1.5, 2.5, -1.25, 1.75, -0.25};
    const struct Row {
        Rounding rounding;
        std::vector<std::int64_t> numbers;
    } rows[] = {
        {Rounding::Even, {-2, -2, 0, 0, 2, 2, -1, 2, 0}},
        {Rounding::Away, {-3, -2, -1, 1, 2, 3, -1, 2, 0}},
        {Rounding::HalfUp, {-2, -1, 0, 1, 2, 3, -1, 2, 0}},
        {Rounding::Floor, {-3, -2, -1, 0, 1, 2, -2, 1, -1}},
        {Rounding::Ceil, {-2, -1, 0, 1, 2, 3, -1, 2, 0}},
        {Rounding::Trunc, {-2, -1, 0, 0, 1, 2, -1, 1, 0}},
    };
    for (const Row& row : rows) {
        SizeOptions options = sizeOptions(WholeSize::Byte, Signed);
        options.rounding = row.rounding;
        SizedNumbers numbers;
        ASSERT_TRUE(checkSized(values, options, numbers).ok);
        EXPECT_EQ(numbersOf(numbers), row.numbers) << static_cast<int>(row.rounding);
    }
}

// A table is signed once a value rounds below 0 by the rule chosen; 255.5 fits a byte only
// rounded down.
TEST(WholeNumbers, TheSignednessAndTheFitFollowTheRounding) {
    const std::vector<double> belowZero{-0.5, 3};
    const std::vector<double> halfPastTop{255.5};
    SizeOptions options = sizeOptions(WholeSize::Byte);
    SizedNumbers numbers;
    ASSERT_TRUE(checkSized(belowZero, options, numbers).ok);
    EXPECT_EQ(numbers.signedness, Unsigned);
    options.rounding = Rounding::Floor;
    ASSERT_TRUE(checkSized(belowZero, options, numbers).ok);
    EXPECT_EQ(numbers.signedness, Signed);
    EXPECT_TRUE(checkSized(halfPastTop, options, numbers).ok);
    options.rounding = Rounding::Away;
    EXPECT_EQ(checkSized(halfPastTop, options, numbers).message,
              "value 256 at index 0 does not fit an unsigned byte");
}

TEST(WholeNumbers, KeepsEachValueAsTheTwosComplementOfItsSize) {
    const std::vector<double> bytes{-1, -128, 127};
    const std::vector<double> words{-2, -32768};
    const std::vector<double> longs{-1, -2147483648.0};
    SizedNumbers numbers;
    ASSERT_TRUE(checkSized(bytes, sizeOptions(WholeSize::Byte), numbers).ok);
    EXPECT_EQ(bitsOf(numbers), (std::vector<std::uint32_t>{0xFF, 0x80, 0x7F}));
    ASSERT_TRUE(checkSized(words, sizeOptions(WholeSize::Word), numbers).ok);
    EXPECT_EQ(bitsOf(numbers), (std::vector<std::uint32_t>{0xFFFE, 0x8000}));
    ASSERT_TRUE(checkSized(longs, sizeOptions(WholeSize::Long), numbers).ok);
    EXPECT_EQ(bitsOf(numbers), (std::vector<std::uint32_t>{0xFFFFFFFF, 0x80000000}));
}

TEST(WholeNumbers, FailureLeavesTheNumbersAsTheyWere) {
    const std::vector<double> fitting{1, 2};
    const std::vector<double> beyond{-5, 70000};
    SizedNumbers numbers;
    ASSERT_TRUE(checkSized(fitting, sizeOptions(WholeSize::Word), numbers).ok);
    EXPECT_FALSE(checkSized(beyond, sizeOptions(WholeSize::Byte), numbers).ok);
    EXPECT_EQ(numbers.options.size, WholeSize::Word);
    EXPECT_EQ(numbers.signedness, Signedness::Unsigned);
    EXPECT_EQ(bitsOf(numbers), (std::vector<std::uint32_t>{1, 2}));
}

}  // namespace
