/*
 * Checks how two side tables of singles become table C of doubles and how C goes back to a side.
 * combine joins A and B value by value, copyToC takes one side over as it is, and transferFromC
 * rounds C into a side's table. Each table travels with a parameter set, and the tests compare
 * both exactly, including the spare slots past the last value. Refusals differ in what they leave
 * behind: unequal counts leave the old C alone, while values that cross out or overflow still
 * replace it.
 */
#include "engine/Combine.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Generators.h"
#include "engine/NumberServices.h"

namespace {

constexpr float degToRad = degreeFactor;
// About 3.4028e38; the range tests lie on both sides of it.
constexpr float largestSingle = std::numeric_limits<float>::max();

double wide(float value) {
    return value;
}

// The angles span 360 degrees, so the step is 360 / count: paramsOf(2, 7, 8) has range 1 and step
// 180. A count of 0 would divide by zero.
ParamSet paramsOf(float count, float minValue, float maxValue) {
    return {10, 370, count, minValue, maxValue, maxValue - minValue, 360 / count};
}

// Compares without tolerance, field by field, so that a failure names the field that differs.
void expectSameParams(const ParamSet& actual, const ParamSet& expected) {
    EXPECT_EQ(actual.startAngle, expected.startAngle);
    EXPECT_EQ(actual.endAngle, expected.endAngle);
    EXPECT_EQ(actual.count, expected.count);
    EXPECT_EQ(actual.minValue, expected.minValue);
    EXPECT_EQ(actual.maxValue, expected.maxValue);
    EXPECT_EQ(actual.range, expected.range);
    EXPECT_EQ(actual.step, expected.step);
}

// Side A or B as a generator leaves it: the table's slots follow its count.
struct SideTable {
    SingleTable table;
    ParamSet params;
};

// The step is endAngle / 256, for example 359 / 256 = 1.40234375 degrees. The table gets its 257
// slots, one more than its values, before fillSine runs.
SideTable defaultSine(float endAngle) {
    SideTable side{{}, paramsOf(256, 0, 63)};
    side.params.startAngle = 0;
    side.params.endAngle = endAngle;
    side.params.step = endAngle / 256;
    side.table.assign(slotCount(side.params.count), 0.0f);
    fillSine(side.table, side.params, degToRad);
    return side;
}

// A table C made earlier, to show what a refused button leaves alone.
struct OldC {
    // Two values and a spare slot, a size that differs from the tables in the test of unequal
    // counts, so an overwritten C would show at once.
    DoubleTable table{7.0, 8.0, 0.0};
    ParamSet params = paramsOf(2, 7, 8);
};

// Four values each, one spare slot; ranges whose single and double sums differ, as does 2.3.
const SingleTable smallA{0.1f, 1.5f, -2.25f, 7.0f, 0.0f};
const SingleTable smallB{0.2f, -1.5f, 3.3f, 0.7f, 0.0f};
// The largest value in the table is 7, not 7.85: the extremes of C must come from the combined
// values and not from these bounds.
const ParamSet smallParamsA{1, 2, 4, -2.25f, 7.85f, 10.1f, 0.25f};
// The range 0.3 is deliberately not 3.3 + 1.5 = 4.8, so Mix is seen to use the stored range and
// not to work it out from the bounds.
const ParamSet smallParamsB{3, 5, 4, -1.5f, 3.3f, 0.3f, 0.5f};
// Mix divides each product by the sum of both ranges over 2.3, here about 10.4 / 2.3 = 4.52. The
// second value is then 1.5 * -1.5 / 4.52, about -0.498.
const double mixDivisor = (wide(10.1f) + wide(0.3f)) / 2.3;

// The expected values include the spare slot, which holds 0, while lo and hi are the extremes
// after rounding to single.
struct CombineCase {
    const char* name;
    Combination combination;
    std::vector<double> expectedC;
    float lo;
    float hi;
};

// The expected values are written with the same double operations in the same order, because they
// are compared exactly. In Sum the minimum 0 is a true value, 1.5 - 1.5, not the spare slot.
const std::vector<CombineCase> combineCases = {
    {"Sum",
     Combination::Sum,
     {wide(0.1f) + wide(0.2f), 0.0, wide(-2.25f) + wide(3.3f), wide(7.0f) + wide(0.7f), 0.0},
     0.0f,
     static_cast<float>(wide(7.0f) + wide(0.7f))},
    {"AMinusB",
     Combination::AMinusB,
     {wide(0.1f) - wide(0.2f), 3.0, wide(-2.25f) - wide(3.3f), wide(7.0f) - wide(0.7f), 0.0},
     static_cast<float>(wide(-2.25f) - wide(3.3f)),
     static_cast<float>(wide(7.0f) - wide(0.7f))},
    {"BMinusA",
     Combination::BMinusA,
     {wide(0.2f) - wide(0.1f), -3.0, wide(3.3f) - wide(-2.25f), wide(0.7f) - wide(7.0f), 0.0},
     static_cast<float>(wide(0.7f) - wide(7.0f)),
     static_cast<float>(wide(3.3f) - wide(-2.25f))},
    {"Mean",
     Combination::Mean,
     {(wide(0.1f) + wide(0.2f)) / 2, 0.0, (wide(-2.25f) + wide(3.3f)) / 2,
      (wide(7.0f) + wide(0.7f)) / 2, 0.0},
     0.0f,
     static_cast<float>((wide(7.0f) + wide(0.7f)) / 2)},
    {"Mix",
     Combination::Mix,
     {wide(0.1f) * wide(0.2f) / mixDivisor, 1.5 * -1.5 / mixDivisor,
      -2.25 * wide(3.3f) / mixDivisor, 7.0 * wide(0.7f) / mixDivisor, 0.0},
     static_cast<float>(-2.25 * wide(3.3f) / mixDivisor),
     static_cast<float>(7.0 * wide(0.7f) / mixDivisor)},
};

TEST(Combine, EachCombinationWorksInDoubleAndFindsItsExtremesInSingle) {
    for (const CombineCase& c : combineCases) {
        SCOPED_TRACE(c.name);
        DoubleTable tableC;
        ParamSet paramsC;
        const Result result =
            combine(c.combination, smallA, smallParamsA, smallB, smallParamsB, tableC, paramsC);
        EXPECT_TRUE(result.ok) << result.message;
        EXPECT_EQ(tableC, DoubleTable(c.expectedC.begin(), c.expectedC.end()));
        // C inherits angles, count and step from A; B has other angles and another step, so a
        // mix-up would show. Only the extremes and the range are new.
        ParamSet expected = smallParamsA;
        expected.minValue = c.lo;
        expected.maxValue = c.hi;
        // The range is the difference of the extremes already rounded to single, not the rounded
        // difference of the doubles.
        expected.range = c.hi - c.lo;
        expectSameParams(paramsC, expected);
    }
}

TEST(Combine, ExtremesAndSlotsFollowTheWholePartOfTheCount) {
    // 3.5 values: three values, slots 0 ... 4; the spare slots hold 0 and are no extreme.
    const SingleTable a{4.0f, 6.0f, 5.0f, 0.0f, 0.0f};
    const SingleTable b{1.0f, 1.0f, 1.0f, 0.0f, 0.0f};
    const ParamSet params = paramsOf(3.5f, 1, 6);
    DoubleTable tableC;
    ParamSet paramsC;
    ASSERT_TRUE(combine(Combination::Sum, a, params, b, params, tableC, paramsC).ok);
    EXPECT_EQ(tableC, (DoubleTable{5.0, 7.0, 6.0, 0.0, 0.0}));
    // All three sums are above 0, so a scan that ran on into the spare slots would report a
    // minimum of 0 instead of 5.
    EXPECT_EQ(paramsC.minValue, 5.0f);
    EXPECT_EQ(paramsC.maxValue, 7.0f);
    EXPECT_EQ(paramsC.range, 2.0f);
}

TEST(Combine, CountsMustBeEqualAsTyped) {
    struct Case {
        const char* name;
        float countA;
        float countB;
        bool accepted;
    };
    // The counts are compared as fractions, not by their whole parts: 10.5 and 10 both give ten
    // values and are still refused.
    const Case cases[] = {
        {"256 against 128", 256, 128, false},
        {"10.5 against 10, both ten values", 10.5f, 10, false},
        {"10 against 10.5", 10, 10.5f, false},
        {"10.5 against 10.5", 10.5f, 10.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParamSet paramsA = paramsOf(c.countA, 0, 300);
        const ParamSet paramsB = paramsOf(c.countB, 0, 300);
        SingleTable tableA(slotCount(c.countA));
        SingleTable tableB(slotCount(c.countB));
        // A rising table gives the sums 0, 2, 4 and so on, so the accepted case cannot be refused
        // for equal values.
        for (std::size_t k = 0; k < valueCount(c.countA); ++k) {
            tableA[k] = static_cast<float>(k);
        }
        for (std::size_t k = 0; k < valueCount(c.countB); ++k) {
            tableB[k] = static_cast<float>(k);
        }
        OldC old;
        DoubleTable tableC = old.table;
        ParamSet paramsC = old.params;
        const Result result =
            combine(Combination::Sum, tableA, paramsA, tableB, paramsB, tableC, paramsC);
        if (c.accepted) {
            EXPECT_TRUE(result.ok) << result.message;
            EXPECT_EQ(tableC.size(), slotCount(c.countA));
            EXPECT_EQ(paramsC.count, c.countA);
        } else {
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.message, "The # of Values from A and B are not equal");
            // This refusal comes before anything is stored: the old values, size and parameters
            // all remain.
            EXPECT_EQ(tableC, old.table);
            expectSameParams(paramsC, old.params);
        }
    }
}

TEST(Combine, EqualSineTablesCrossEachOtherOut) {
    const SideTable a = defaultSine(359);
    const SideTable b = defaultSine(359);
    for (Combination combination : {Combination::AMinusB, Combination::BMinusA}) {
        DoubleTable tableC{7.0, 8.0, 0.0};
        ParamSet paramsC = paramsOf(2, 7, 8);
        const Result result =
            combine(combination, a.table, a.params, b.table, b.params, tableC, paramsC);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, "Bad combination. Values cross each other out");
        // Unlike unequal counts, this refusal replaces the old C: it now holds 257 zeros and A's
        // parameters with both extremes and the range at 0.
        EXPECT_EQ(tableC, DoubleTable(257, 0.0));
        ParamSet expected = a.params;
        expected.minValue = 0;
        expected.maxValue = 0;
        expected.range = 0;
        expectSameParams(paramsC, expected);
    }
}

TEST(Combine, ValuesEqualAsSinglesCrossEachOtherOut) {
    const SingleTable a{1.0f, 1.0f, 0.0f};
    const SingleTable b{1e-9f, 2e-9f, 0.0f};
    const ParamSet params = paramsOf(2, 0, 1);
    DoubleTable tableC;
    ParamSet paramsC;
    const Result result = combine(Combination::Sum, a, params, b, params, tableC, paramsC);
    EXPECT_EQ(result.message, "Bad combination. Values cross each other out");
    // 1 + 1e-9 and 1 + 2e-9 differ as doubles, but singles just above 1 are about 1.2e-7 apart, so
    // both round to 1. The refusal goes by the single extremes, even though the doubles are not
    // equal.
    EXPECT_NE(tableC[0], tableC[1]);
    EXPECT_EQ(paramsC.minValue, 1.0f);
    EXPECT_EQ(paramsC.maxValue, 1.0f);
}

TEST(Combine, ValuesBeyondTheSingleRangeAreRefused) {
    struct Case {
        const char* name;
        Combination combination;
        SingleTable a;
        SingleTable b;
        bool accepted;
    };
    // A range can overflow while both extremes fit: 3e38 - (-3e38) is 6e38. Adding 1e30 to the
    // largest single is accepted, since singles there are about 2e31 apart and the sum rounds back
    // to it. The mean of two largest singles passes because their sum is formed in double, where
    // it fits.
    const Case cases[] = {
        {"sum above the largest single", Combination::Sum, {3e38f, 1, 0}, {3e38f, 2, 0}, false},
        {"difference below the lowest single",
         Combination::AMinusB,
         {-3e38f, 1, 0},
         {3e38f, 2, 0},
         false},
        {"extremes fit but their range does not",
         Combination::Sum,
         {3e38f, -3e38f, 0},
         {0, 0, 0},
         false},
        {"product beyond the single range", Combination::Mix, {1e30f, 1, 0}, {1e30f, 2, 0}, false},
        {"sum that rounds down to the largest single",
         Combination::Sum,
         {largestSingle, 0, 0},
         {1e30f, 0, 0},
         true},
        {"mean of two largest singles",
         Combination::Mean,
         {largestSingle, 0, 0},
         {largestSingle, 0, 0},
         true},
    };
    // Both ranges are 1, so Mix divides by 2 / 2.3, about 0.87, and 1e30 * 1e30 stays near 1e60.
    const ParamSet params = paramsOf(2, 0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoubleTable tableC;
        ParamSet paramsC;
        const Result result = combine(c.combination, c.a, params, c.b, params, tableC, paramsC);
        // Size and count are checked for the refused cases as well: C is set up even when its
        // values are out of range.
        EXPECT_EQ(tableC.size(), 3u);
        EXPECT_EQ(paramsC.count, 2.0f);
        if (c.accepted) {
            EXPECT_TRUE(result.ok) << result.message;
            // The other value is 0 in both accepted cases, so the range equals the maximum.
            EXPECT_EQ(paramsC.maxValue, largestSingle);
            EXPECT_EQ(paramsC.range, largestSingle);
        } else {
            EXPECT_EQ(result.message, "Bad combination. Values are out of range");
        }
    }
}

TEST(CopyToC, TakesTheValuesAndTheWholeParameterSet) {
    // Slot 3 lies above the 3.5 values and is not copied.
    const SingleTable source{1.5f, -2.25f, 0.1f, 9.0f, 9.0f};
    // The bounds -3 and 2 are not the extremes of the values, -2.25 and 1.5; they must arrive in C
    // unchanged, without a scan.
    const ParamSet params = paramsOf(3.5f, -3, 2);
    OldC old;
    DoubleTable tableC = old.table;
    ParamSet paramsC = old.params;
    copyToC(source, params, tableC, paramsC);
    // C grows from three slots to five, and the 9s in the source's last two slots become 0.
    EXPECT_EQ(tableC, (DoubleTable{1.5, -2.25, wide(0.1f), 0.0, 0.0}));
    expectSameParams(paramsC, params);
}

TEST(CopyToC, DefaultSineKeepsTheTypedBounds) {
    const SideTable a = defaultSine(359);
    DoubleTable tableC;
    ParamSet paramsC;
    copyToC(a.table, a.params, tableC, paramsC);
    ASSERT_EQ(tableC.size(), a.table.size());
    for (std::size_t k = 0; k < a.table.size(); ++k) {
        EXPECT_EQ(tableC[k], wide(a.table[k]));
    }
    // Both bounds are the ones set for side A, 0 and 63, copied along with the values and not
    // measured from the sine.
    EXPECT_EQ(plainNumberText(paramsC.minValue), "0");
    EXPECT_EQ(plainNumberText(paramsC.maxValue), "63");
}

TEST(TransferFromC, RoundsTheValuesToSinglesAndKeepsTheAngles) {
    const DoubleTable tableC{wide(0.1f) + wide(0.2f), -5.5, 1e-3, 0.0, 0.0};
    const ParamSet paramsC{1, 2, 3.5f, -5.5f, 1e-3f, 5.501f, 0.75f};
    // The table starts with 100 slots and must shrink to the five of C, and none of the old 4s may
    // survive.
    SingleTable table(100, 4.0f);
    ParamSet params{-90, 90, 99, 4, 5, 1, 2};
    transferFromC(tableC, paramsC, table, params);
    EXPECT_EQ(table,
              (SingleTable{static_cast<float>(wide(0.1f) + wide(0.2f)), -5.5f, 1e-3f, 0.0f, 0.0f}));
    // The side keeps its own angles, -90 and 90, and takes count, bounds, range and step from C,
    // whose angles 1 and 2 are dropped.
    expectSameParams(params, {-90, 90, 3.5f, -5.5f, 1e-3f, 5.501f, 0.75f});
}

TEST(TransferFromC, SumOfDefaultSinesGoesBackIntoA) {
    SideTable a = defaultSine(359);
    const SideTable b = defaultSine(719);
    DoubleTable tableC;
    ParamSet paramsC;
    ASSERT_TRUE(
        combine(Combination::Sum, a.table, a.params, b.table, b.params, tableC, paramsC).ok);
    // Overwrites the table that C was made from. This works because C holds its own values, and
    // A's angles stay 0 and 359.
    transferFromC(tableC, paramsC, a.table, a.params);
    ASSERT_EQ(a.table.size(), 257u);
    for (std::size_t k = 0; k < 257; ++k) {
        EXPECT_EQ(a.table[k], static_cast<float>(tableC[k]));
    }
    expectSameParams(
        a.params, {0, 359, 256, paramsC.minValue, paramsC.maxValue, paramsC.range, paramsC.step});
    // Where A peaks, near 90 degrees, B is near 180 and adds about 31.5, so the sum passes 63. The
    // two peaks do not coincide, so it stays below 126.
    EXPECT_GT(paramsC.maxValue, 63.0f);
    EXPECT_LT(paramsC.maxValue, 126.0f);
}

}  // namespace
