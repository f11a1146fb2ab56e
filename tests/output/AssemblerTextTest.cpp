#include "output/assembler/AssemblerText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/Combine.h"
#include "engine/Generators.h"
#include "fakes/ServiceCalls.h"
#include "fakes/TableText.h"

namespace {

// A spare slot past the values, as every table has; it must never be written.
constexpr double spare = 777;

// Takes the values by copy so that the spare can go on the end: two values give a table of three
// slots, and a count of 2 has to stop before the third.
DoubleTable tableOf(std::vector<double> values) {
    values.push_back(spare);
    return {values.begin(), values.end()};
}

// One call of makefile and the exact text it must leave. The count is separate from the length of
// values, so a case can ask for too few, too many or a fraction of a slot.
struct Case {
    const char* name;
    std::vector<double> values;
    float count;
    NumberForm form;
    const char* directive;
    const char* expected;
};

// A number that is not negative gets a space where the minus would stand, so 5 after "DC.B " shows
// two spaces. The line feed comes with the eighth value, not before the ninth, so a text of eight
// values ends in one. Rounded takes ties to the even number (2.5 gives 2, 3.5 gives 4), while
// Integer rounds down (-3.25 gives -4). With the count of 1e30 the last slot is the spare itself,
// which is why 777 is expected there.
const Case texts[] = {
    {"one value is the directive and one number", {5}, 1, NumberForm::Rounded, "DC.B ", "DC.B  5"},
    {"nine values wrap after the eighth",
     {1, 2, 3, 4, 5, 6, 7, 8, 9},
     9,
     NumberForm::Rounded,
     "DC.B ",
     "DC.B  1,  2,  3,  4,  5,  6,  7,  8\nDC.B  9"},
    {"eight values end in a line feed",
     {1, 2, 3, 4, 5, 6, 7, 8},
     8,
     NumberForm::Rounded,
     "dcb ",
     "dcb  1,  2,  3,  4,  5,  6,  7,  8\n"},
    {"a count of 10.5 writes ten values",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     10.5f,
     NumberForm::Rounded,
     "DC.B ",
     "DC.B  1,  2,  3,  4,  5,  6,  7,  8\nDC.B  9,  10"},
    {"negatives after the directive and after commas",
     {-1, -2, 3, 4, -5, 6, 7, 8, -9},
     9,
     NumberForm::Rounded,
     "dcb ",
     "dcb -1, -2,  3,  4, -5,  6,  7,  8\ndcb -9"},
    {"custom dc.w", {1.5, -2.25}, 2, NumberForm::FloatingPoint, "dc.w ", "dc.w  1.5, -2.25"},
    {"custom empty leaves its single space", {1, -2}, 2, NumberForm::Integer, " ", "  1, -2"},
    {"a count below one writes nothing", {1}, 0.5f, NumberForm::Rounded, "DC.B ", ""},
    {"a negative count writes nothing", {1}, -3, NumberForm::Rounded, "DC.B ", ""},
    {"a count that is not a number writes nothing",
     {1},
     std::numeric_limits<float>::quiet_NaN(),
     NumberForm::Rounded,
     "DC.B ",
     ""},
    {"a count past the table stops at its last slot",
     {1, 2},
     1e30f,
     NumberForm::Rounded,
     "DC.B ",
     "DC.B  1,  2,  777"},
    {"the number table in Rounded",
     {31.5, 2.5, 3.5, -3.25},
     4,
     NumberForm::Rounded,
     "DC.B ",
     "DC.B  32,  2,  4, -3"},
    {"the number table in Integer",
     {31.5, 2.5, 3.5, -3.25},
     4,
     NumberForm::Integer,
     "DC.B ",
     "DC.B  31,  2,  3, -4"},
    {"the number table in Floating P",
     {31.5, 2.5, 3.5, -3.25},
     4,
     NumberForm::FloatingPoint,
     "DC.B ",
     "DC.B  31.5,  2.5,  3.5, -3.25"},
    {"the number table in Short Float",
     {31.5, 2.5, 3.5, -3.25},
     4,
     NumberForm::ShortFloat,
     "DC.B ",
     "DC.B  31.5,  2.5,  3.5, -3.25"},
    {"more than four decimals in Floating P",
     {0.123456789, -1e-9},
     2,
     NumberForm::FloatingPoint,
     "DC.B ",
     "DC.B  0.1234568, -1E-09"},
    {"more than four decimals in Short Float",
     {0.123456789, -1e-9},
     2,
     NumberForm::ShortFloat,
     "DC.B ",
     "DC.B  0.1235,  0"},
};

TEST(Makefile, BuildsTheExactText) {
    for (const Case& c : texts) {
        // The old text has to be gone afterwards, so the cases that expect nothing also show that
        // a successful call empties outText.
        std::string outText = "old";
        const Result result = makefile(tableOf(c.values), c.count, c.form, c.directive, outText);
        EXPECT_TRUE(result.ok) << c.name;
        EXPECT_EQ(outText, c.expected) << c.name;
    }
}

TEST(Makefile, WritesThirtyTwoLinesOfEightFor256Values) {
    std::vector<double> values;
    for (int i = 0; i < 256; ++i)
        values.push_back(i);
    std::string outText;
    ASSERT_TRUE(makefile(tableOf(values), 256, NumberForm::Rounded, "DC.B ", outText).ok);

    // 256 is 32 times 8, so the last line is full and closes with its line feed; linesOf does not
    // count an empty 33rd line after it.
    ASSERT_EQ(outText.back(), '\n');
    const std::vector<std::string> lines = linesOf(outText);
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[0], "DC.B  0,  1,  2,  3,  4,  5,  6,  7");
    EXPECT_EQ(lines[1], "DC.B  8,  9,  10,  11,  12,  13,  14,  15");
    EXPECT_EQ(lines[31], "DC.B  248,  249,  250,  251,  252,  253,  254,  255");
}

TEST(Makefile, DefaultSineCopiedIntoCGivesThirtyTwoLines) {
    // generate has to be given a random source, and this one draws a constant, so the result
    // cannot vary between runs.
    class NoRandom : public RandomSource {
        void reseed() override {}
        float draw() override { return 0; }
    } random;
    const SideFields defaults{"0", "359", "256", "0", "63"};
    ParamSet paramsA;
    SingleTable tableA;
    ASSERT_EQ(generate(Generator::Sine, defaults, paramsA, tableA, random, degreeFactor).outcome,
              GenerateResult::Outcome::Ready);
    DoubleTable tableC;
    ParamSet paramsC;
    copyToC(tableA, paramsA, tableC, paramsC);

    std::string outText;
    // The count is the one copyToC put in paramsC, so the copied parameters are tested along with
    // the copied table.
    ASSERT_TRUE(makefile(tableC, paramsC.count, NumberForm::Rounded, "DC.B ", outText).ok);

    ASSERT_EQ(outText.back(), '\n');
    const std::vector<std::string> lines = linesOf(outText);
    ASSERT_EQ(lines.size(), 32u);
    // The middle of 0 and 63 is 31.5, a tie that Rounded writes as the even 32.
    EXPECT_EQ(lines[0], "DC.B  32,  32,  33,  34,  35,  35,  36,  37");
    EXPECT_EQ(lines[1], "DC.B  38,  38,  39,  40,  41,  41,  42,  43");
}

// Hundreds of lines, written in several blocks, with a directive short enough to be copied whole
// and one that is not.
TEST(Makefile, ManyLinesWithShortAndLongDirectives) {
    std::vector<double> values;
    // The values run from -600 to 602, so both signs and one to three digits occur. 1203 is 150
    // full lines and three values more, so the text ends without a line feed.
    for (int i = 0; i < 1203; ++i)
        values.push_back(i - 600);
    for (const std::string directive : {"DC.B ", "a directive longer than sixteen: "}) {
        std::string expected;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The same layout, one value at a time: i = 0 gives the directive and -600, i = 1
            // gives ", -599", and i = 7 closes the line.
            expected += i % 8 == 0 ? directive : ", ";
            const int value = static_cast<int>(values[i]);
            if (value >= 0)
                expected += ' ';
            expected += std::to_string(value);
            if (i % 8 == 7)
                expected += '\n';
        }
        std::string outText;
        ASSERT_TRUE(makefile(tableOf(values), 1203, NumberForm::Rounded, directive, outText).ok);
        EXPECT_EQ(outText, expected) << directive;
        // A carriage return and a line feed take two characters, so they can be appended without a
        // reallocation.
        EXPECT_GE(outText.capacity(), outText.size() + 2) << "room for the file ending";
    }
}

struct Misfit {
    const char* name;
    double value;
    NumberForm form;
    const char* message;
};

// 2147483647.5 is a tie whose even neighbour, 2147483648, is one more than a signed 32-bit integer
// holds. 1e39 is above the largest single, about 3.4e38.
const Misfit misfits[] = {
    {"Rounded", 2147483647.5, NumberForm::Rounded, "A value of C does not fit the Rounded form"},
    {"Integer", -std::numeric_limits<double>::infinity(), NumberForm::Integer,
     "A value of C does not fit the Integer form"},
    {"Floating P", 1e39, NumberForm::FloatingPoint,
     "A value of C does not fit the Floating P form"},
    {"Short Float", -1e15, NumberForm::ShortFloat,
     "A value of C does not fit the Short Float form"},
};

TEST(Makefile, AValueOutOfFormFailsAndLeavesOutTextAsItWas) {
    for (const Misfit& c : misfits) {
        std::string outText = "old";
        // The misfit is the tenth value, so a whole line of good values comes before the failure,
        // and none of it may reach outText.
        const Result result =
            makefile(tableOf({1, 2, 3, 4, 5, 6, 7, 8, 9, c.value}), 10, c.form, "DC.B ", outText);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(outText, "old") << c.name;
    }
}

// setlocale changes the whole process, not just one test, so the C locale has to be put back for
// the tests that follow.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "de_DE.UTF-8 missing: generate it with localedef -i de_DE -f UTF-8 de_DE.UTF-8";
        char printed[16];
        // Proves that the locale is in force: if printf wrote a point here, the test would pass
        // without showing anything.
        std::snprintf(printed, sizeof printed, "%.1f", 31.5);
        ASSERT_STREQ(printed, "31,5");
    }
    // googletest calls this even when an assertion in SetUp has failed, so the locale is restored
    // in that case too.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(GermanLocale, StillWritesAPoint) {
    // 1.5e-5 and 123456789012.5 take the exponent layout in Floating P, while Short Float drops
    // the first to 0. Integer writes 123456789012 in full, so it is not held to 32 bits.
    const DoubleTable tableC = tableOf({31.5, -3.25, 1.5e-5, 123456789012.5});
    const struct {
        NumberForm form;
        const char* expected;
    } forms[] = {
        {NumberForm::Integer, "DC.B  31, -4,  0,  123456789012"},
        {NumberForm::FloatingPoint, "DC.B  31.5, -3.25,  1.5E-05,  1.234568E+11"},
        {NumberForm::ShortFloat, "DC.B  31.5, -3.25,  0,  123456789012.5"},
    };
    for (const auto& c : forms) {
        std::string outText;
        ASSERT_TRUE(makefile(tableC, 4, c.form, "DC.B ", outText).ok);
        EXPECT_EQ(outText, c.expected) << numberFormCaption(c.form);
    }
}

}  // namespace
