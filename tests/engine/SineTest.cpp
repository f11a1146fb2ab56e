/*
 * Checks the sine fill at two levels: through generate, which reads the text fields, checks them
 * and sizes the table, and through fillSine and fillSineExact, which get a ready parameter set and
 * table. The helper hands generate its own copies of parameters and table and returns them with
 * the result, so a test can compare them with what it passed in. Expected values are mostly
 * compared exactly, so a change in the order or precision of the arithmetic shows up as a failure.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Generators.h"

namespace {

constexpr float degToRad = degreeFactor;

// The sine fill must never touch the random source.
class UnusedRandomSource : public RandomSource {
public:
    void reseed() override { ADD_FAILURE() << "sine reseeded the random source"; }
    float draw() override {
        ADD_FAILURE() << "sine drew a random number";
        // ADD_FAILURE records the failure without leaving the function, so a value still has to be
        // returned.
        return 0;
    }
};

struct Sine {
    GenerateResult result;
    ParamSet params;
    SingleTable table;
};

// Parameters and table are taken by value: generate changes these copies, and a caller that passed
// its own still has the originals to compare with. The table is moved out only after generate is
// done with it.
Sine sine(const SideFields& fields, ParamSet params = {}, SingleTable table = {}) {
    UnusedRandomSource random;
    GenerateResult result = generate(Generator::Sine, fields, params, table, random, degToRad);
    return {std::move(result), params, std::move(table)};
}

TEST(Sine, FillsTheValuesAndLeavesTheSpareSlotsZero) {
    struct Case {
        const char* name;
        SideFields fields;
        // The sweep divided by the count with its fraction: 359 / 10.5 = 34.19, not 359 / 10.
        float step;
        std::size_t values;
        // One more than the count rounded to the nearest whole number, a half going to the even
        // one, while the values are the count rounded down. So 10.5 gives 10 values in 11 slots,
        // and 11.5 gives 11 values in 13 slots.
        std::size_t slots;
        std::vector<std::pair<std::size_t, float>> slotValues;
        // Set where the step is 0, so that one angle, and with it one value, fills the table.
        std::optional<float> everyValue;
    };
    // In the first case the step is 359 / 256 = 1.40234375 degrees, so slot 64 lies at 89.75
    // degrees. Its value is the midpoint 31.5 plus 31.5 times the sine of that angle, 62.9997,
    // just short of the maximum.
    const Case cases[] = {
        {"defaults of A",
         {"0", "359", "256", "0", "63"},
         359.0f / 256,
         256,
         257,
         {{0, 31.5f}, {1, 32.2709007f}, {64, 62.9996986f}, {128, 31.7748871f}, {255, 30.1796284f}},
         std::nullopt},
        {"defaults of B, two periods",
         {"0", "719", "256", "0", "63"},
         719.0f / 256,
         256,
         257,
         {{0, 31.5f}, {32, 62.9999237f}, {128, 31.2251129f}, {255, 29.4076557f}},
         std::nullopt},
        // Slot 9 tells the angle accumulated in single from one accumulated in double.
        {"count with a half rounding down",
         {"0", "359", "10.5", "0", "63"},
         34.1904755f,
         10,
         11,
         {{0, 31.5f}, {1, 49.2012939f}, {9, 6.5812645f}},
         std::nullopt},
        {"count with a half rounding up",
         {"0", "359", "11.5", "0", "63"},
         31.2173920f,
         11,
         13,
         {{0, 31.5f}},
         std::nullopt},
        {"backwards sweep first falls",
         {"0", "-359", "256", "0", "63"},
         -359.0f / 256,
         256,
         257,
         {{0, 31.5f}, {1, 30.7290974f}, {64, 0.000299858977f}, {255, 32.8203735f}},
         std::nullopt},
        {"below and above zero",
         {"0", "359", "256", "-32", "31"},
         359.0f / 256,
         256,
         257,
         {{0, -0.5f}, {64, 30.9997005f}, {255, -1.82037199f}},
         std::nullopt},
        {"equal angles at 90 give the maximum",
         {"90", "90", "256", "0", "63"},
         0,
         256,
         257,
         {},
         63},
        {"letters in the angles on the first attempt give the midpoint",
         {"abc", "def", "256", "0", "63"},
         0,
         256,
         257,
         {},
         31.5f},
        {"a single value", {"0", "359", "1", "0", "63"}, 359, 1, 2, {{0, 31.5f}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sine made = sine(c.fields);
        ASSERT_EQ(made.result.outcome, GenerateResult::Outcome::Ready);
        EXPECT_EQ(made.params.range, made.params.maxValue - made.params.minValue);
        EXPECT_EQ(made.params.step, c.step);
        // Fatal on a mismatch, because the loops below index the table up to this size.
        ASSERT_EQ(made.table.size(), c.slots);
        for (const auto& [slot, value] : c.slotValues)
            EXPECT_EQ(made.table[slot], value) << slot;
        for (std::size_t k = 0; k < c.values; ++k) {
            EXPECT_GE(made.table[k], made.params.minValue) << k;
            EXPECT_LE(made.table[k], made.params.maxValue) << k;
            if (c.everyValue) {
                EXPECT_EQ(made.table[k], *c.everyValue) << k;
            }
        }
        // With a count of 11.5 these are slots 11 and 12.
        for (std::size_t k = c.values; k < c.slots; ++k) {
            EXPECT_EQ(made.table[k], 0) << k;
        }
    }
}

TEST(Sine, DefaultsOfARiseOverTheFirstQuarter) {
    const Sine made = sine({"0", "359", "256", "0", "63"});
    // Slot 64 is at 89.75 degrees, the last one before the peak; slot 65 would be at 91.15 and
    // already lower.
    for (std::size_t k = 1; k <= 64; ++k)
        EXPECT_GT(made.table[k], made.table[k - 1]) << k;
}

TEST(Sine, RefillReallocatesTheWholeTable) {
    // The old table has 300 slots of 9. A leftover 9 in slot 3, the spare one after three values,
    // would show that old contents survived.
    const Sine made = sine({"0", "359", "3", "0", "63"}, {}, SingleTable(300, 9));
    EXPECT_EQ(made.table.size(), 4u);
    EXPECT_EQ(made.table[3], 0);
}

TEST(Sine, AnglesUpToTheLargestSingleStayFinite) {
    const Sine made = sine({"1e38", "-1e38", "2", "0", "63"});
    ASSERT_EQ(made.result.outcome, GenerateResult::Outcome::Ready);
    // (-1e38 - 1e38) / 2: the difference of -2e38 still fits a single, whose limit is about
    // 3.4e38.
    EXPECT_EQ(made.params.step, -1e38f);
    for (std::size_t k = 0; k < 2; ++k) {
        // A NaN fails both comparisons, so these bounds also catch a sine taken of an infinite
        // angle.
        EXPECT_GE(made.table[k], 0) << k;
        EXPECT_LE(made.table[k], 63) << k;
    }
}

TEST(Sine, RefusalLeavesTheTableRangeAndStepAsTheyWere) {
    struct Case {
        const char* name;
        SideFields fields;
        std::string message;
    };
    // Fields that fit a single on their own can still be refused together: from -3e38 to 3e38 is
    // 6e38, beyond the limit, whether it is the range of values or a step over a count of 1.
    const Case cases[] = {
        {"count below 1", {"0", "359", "0", "0", "63"}, "The # of Values is lower than 1"},
        {"min equal to max",
         {"0", "359", "256", "10", "10"},
         "The Min Value is greater than or equal to the Max Value"},
        {"field out of range", {"0", "359", "256", "0", "1e39"}, "The Max Value is out of range"},
        {"range beyond a single",
         {"0", "359", "256", "-3e38", "3e38"},
         "The range of values is too large"},
        {"step beyond a single", {"-3e38", "3e38", "1", "0", "63"}, "The angle step is too large"},
        {"last angle beyond a single",
         {"2e38", "-1e38", "1", "0", "63"},
         "The angle step is too large"},
    };
    // The last two members are range and step; 7 and 3 are markers that differ from what these
    // cases would compute.
    const ParamSet before{0, 0, 0, 0, 0, 7, 3};
    const SingleTable table{1, 2, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sine made = sine(c.fields, before, table);
        EXPECT_EQ(made.result.outcome, GenerateResult::Outcome::Refused);
        EXPECT_EQ(made.result.message, c.message);
        EXPECT_EQ(made.table, table);
        EXPECT_EQ(made.params.range, 7);
        EXPECT_EQ(made.params.step, 3);
    }
}

TEST(Sine, FillSineWritesOnlyTheValues) {
    // A count of 2.5 means two values. Start angle and step are 0, so both are the midpoint of 10
    // and 20, and the slots after them keep their -1: fillSine does not clear spare slots itself.
    ParamSet params{0, 0, 2.5f, 10, 20, 10, 0};
    SingleTable table(4, -1);
    fillSine(table, params, degToRad);
    EXPECT_EQ(table, (SingleTable{15, 15, -1, -1}));
}

}  // namespace

// A sweep of 0 ... 360 degrees over 2^20 values, between -1 and 1, so that each value is the sine
// of its angle. Added up in single precision the angles fall behind: the last one is 354.84
// degrees, where the sine is about -0.09. Worked out each on its own the last angle is one step
// short of 360 degrees, where the sine is about -6e-6.
TEST(Sine, ExactAnglesDoNotDriftOnLongTables) {
    const std::size_t n = 1 << 20;
    // Range and step are filled in by hand, since generate is not there to work them out. Dividing
    // 360 by a power of two is exact in single precision, so the drift comes from the additions
    // and not from the step.
    ParamSet params{0, 360, static_cast<float>(n), -1, 1, 2, 360.0f / static_cast<float>(n)};
    SingleTable accumulated(n + 1);
    SingleTable exact(n + 1);
    fillSine(accumulated, params, degToRad);
    fillSineExact(exact, params, degToRad);
    EXPECT_NEAR(accumulated[n - 1], -0.0899, 0.001);
    EXPECT_NEAR(exact[n - 1], -6.0e-6, 1.0e-6);
    // The first two angles take at most one addition to 0, so both ways must agree to the last
    // bit.
    EXPECT_EQ(exact[0], accumulated[0]);
    EXPECT_EQ(exact[1], accumulated[1]);
    EXPECT_EQ(exact[n], 0.0f);
}
