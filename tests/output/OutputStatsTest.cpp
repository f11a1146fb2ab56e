#include "output/OutputStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "FullSizeOptions.h"

namespace {

// Each form writes these differently: a half to even, a quarter either way, a value with five
// decimals and one with endless ones.
const std::vector<double> table = {2.5, 2.75, -1.75, 0.03125, 1.0 / 3};

struct Expected {
    const char* name;
    double min;
    double max;
    double maxError;
    double rmsError;
};

// The count is taken from the shared table, so only figures of that table may be passed in. The
// extremes must match exactly; the errors get a tolerance because they come from rounded sums.
void expectStats(const OutputStats& stats, const Expected& e) {
    EXPECT_EQ(stats.values, table.size()) << e.name;
    EXPECT_EQ(stats.min, e.min) << e.name;
    EXPECT_EQ(stats.max, e.max) << e.name;
    EXPECT_NEAR(stats.maxError, e.maxError, 1e-15) << e.name;
    EXPECT_NEAR(stats.rmsError, e.rmsError, 1e-15) << e.name;
}

TEST(OutputStats, QuantisationErrorOfEachForm) {
    struct Case {
        NumberForm form;
        Expected expected;
    };
    // The extremes are those of the written numbers, so Rounded expects -2 and 3, not -1.75 and
    // 2.75. Each root holds the five squared errors: Rounded writes 2.75 as 3, an error of 0.25
    // and a square of 0.0625, while Integer writes it as 2, giving 0.75 and 0.5625.
    const Case cases[] = {
        // 2, 3, -2, 0, 0
        {NumberForm::Rounded,
         {"Rounded", -2, 3, 0.5, std::sqrt((0.25 + 0.0625 + 0.0625 + 0.0009765625 + 1.0 / 9) / 5)}},
        // 2, 2, -2, 0, 0
        {NumberForm::Integer,
         {"Integer", -2, 2, 0.75,
          std::sqrt((0.25 + 0.5625 + 0.0625 + 0.0009765625 + 1.0 / 9) / 5)}},
        // 1/3 is written "0.3333333", the other values exactly.
        {NumberForm::FloatingPoint,
         {"Floating P", -1.75, 2.75, 1.0 / 30000000, 1.0 / 30000000 / std::sqrt(5.0)}},
        // 0.03125 is written "0.0312", 1/3 "0.3333".
        {NumberForm::ShortFloat,
         {"Short Float", -1.75, 2.75, 0.00005,
          std::sqrt((0.00005 * 0.00005 + 1.0 / 30000 / 30000) / 5)}},
    };
    for (const Case& c : cases) {
        OutputStats stats;
        ASSERT_TRUE(formStats(table, c.form, stats).ok) << c.expected.name;
        expectStats(stats, c.expected);
        // A number form has no fixed width in bytes, so the byte count stays empty.
        EXPECT_FALSE(stats.bytes) << c.expected.name;
    }
}

TEST(OutputStats, QuantisationErrorOfSizedNumbers) {
    SizedNumbers sized;
    ASSERT_TRUE(checkSized(table, sizeOptions(WholeSize::Word), sized).ok);
    const OutputStats stats = sizedStats(table, sized);
    expectStats(stats, {"word", -2, 3, 0.5,
                        std::sqrt((0.25 + 0.0625 + 0.0625 + 0.0009765625 + 1.0 / 9) / 5)});
    // Five words of two bytes each.
    EXPECT_EQ(stats.bytes, 10u);

    // Saturating 300 to 255 is an error of 45.
    const std::vector<double> beyond = {300, 0};
    ASSERT_TRUE(
        checkSized(beyond, sizeOptions(WholeSize::Byte, std::nullopt, Overflow::Saturate), sized)
            .ok);
    const OutputStats saturated = sizedStats(beyond, sized);
    EXPECT_EQ(saturated.max, 255);
    EXPECT_EQ(saturated.maxError, 45);
    // The second value, 0, is exact, so the mean of the squares is 2025 / 2.
    EXPECT_EQ(saturated.rmsError, std::sqrt(45.0 * 45 / 2));
    EXPECT_EQ(saturated.bytes, 2u);
}

TEST(OutputStats, FormThatCannotHoldAValueFailsWithTheBuildersMessage) {
    // The 1 fits, so the NaN alone causes the refusal.
    const std::vector<double> values = {1, std::numeric_limits<double>::quiet_NaN()};
    OutputStats stats;
    const Result r = formStats(values, NumberForm::Rounded, stats);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "A value of C does not fit the Rounded form");
}

TEST(OutputStats, OneLineOfKeysAndValues) {
    struct Case {
        const char* name;
        OutputStats stats;
        const char* expected;
    };
    const Case cases[] = {
        {"sized",
         {256, 0, 63, 256, 0.5, 0.28867513459481287, 0.5, 0.28867513459481287, "single"},
         "values=256 min=0 max=63 bytes=256 max_error=0.5 rms_error=0.288675 max_ulp=0.5 "
         "rms_ulp=0.288675 precision=single"},
        {"form without bytes",
         {5, -1.75, 2.75, std::nullopt, 1.0 / 30000000, 1.49e-8, 0.333333, 0.149, "double"},
         "values=5 min=-1.75 max=2.75 max_error=3.33333e-08 rms_error=1.49e-08 max_ulp=0.333333 "
         "rms_ulp=0.149 precision=double"},
        {"min and max in full",
         {2, -2147483648.0, 4294967295.0, 8, 0, 0, 0, 0, ""},
         "values=2 min=-2147483648 max=4294967295 bytes=8 max_error=0 rms_error=0 max_ulp=0 "
         "rms_ulp=0"},
        {"short float digits kept",
         {1, 922337203685477.5, 922337203685477.5, std::nullopt, 0, 0, 0, 0, ""},
         "values=1 min=922337203685477.5 max=922337203685477.5 max_error=0 rms_error=0 "
         "max_ulp=0 rms_ulp=0"},
        {"no values", {}, "values=0 max_error=0 rms_error=0 max_ulp=0 rms_ulp=0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statsLine(c.stats), c.expected) << c.name;
}

}  // namespace
