#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/FormulaTable.h"
#include "engine/MersenneRandomSource.h"
#include "engine/Workbench.h"

namespace {

struct Made {
    Result result;
    SingleTable table;
};

// Hands back the table even after a refusal, so the caller has to look at result.ok before it
// reads a value. The parameters are local and dropped, as no caller here compares them.
Made formulaTable(const std::string& formula, const SideFields& fields) {
    ParamSet params;
    SingleTable table;
    Result result = generateFromFormula(formula, fields, params, table);
    return {std::move(result), std::move(table)};
}

// With one value and both angles 0, a formula without variables is worked out once and lands in
// slot 0. A refused formula leaves the table empty; NAN then equals no expected value, so the
// caller's comparison fails too, without a read past the end.
float single(const std::string& formula) {
    const Made made = formulaTable(formula, {"0", "0", "1", "0", "1"});
    EXPECT_TRUE(made.result.ok) << formula << ": " << made.result.message;
    return made.table.empty() ? NAN : made.table[0];
}

// The waves at their corners and zero crossings, and the rounding functions at their halves.
TEST(Formula, ItsOwnFunctionsGiveTheirDefinedValues) {
    // Compared exactly, so the corner cases pin which side of a jump a point belongs to: saw
    // climbs to 0.5 at pi/2 yet is already -1 at pi, and square is -1 at pi and back to 1 at 2*pi.
    // Halves in round go away from zero, 2.5 to 3 and -2.5 to -3.
    const struct Case {
        const char* formula;
        float expected;
    } cases[] = {
        {"tri(0)", 0},         {"tri(pi/2)", 1},       {"tri(pi)", 0},
        {"tri(3*pi/2)", -1},   {"tri(-pi/2)", -1},     {"tri(pi/4)", 0.5f},
        {"saw(0)", 0},         {"saw(pi/2)", 0.5f},    {"saw(pi)", -1},
        {"saw(-pi)", -1},      {"saw(3*pi/2)", -0.5f}, {"square(0)", 1},
        {"square(pi/2)", 1},   {"square(pi)", -1},     {"square(3*pi/2)", -1},
        {"square(2*pi)", 1},   {"square(-pi/2)", -1},  {"round(2.5)", 3},
        {"round(-2.5)", -3},   {"round(0.49)", 0},     {"floor(-0.5)", -1},
        {"ceil(-1.5)", -1},    {"ceil(1.25)", 2},      {"trunc(-1.9)", -1},
        {"trunc(1.9)", 1},     {"clamp(5, 0, 3)", 3},  {"clamp(-1, 0, 3)", 0},
        {"clamp(2, 0, 3)", 2}, {"ln(e)", 1},           {"cos(pi)", -1},
        {"2^10", 1024},        {"1 < 2 ? 7 : 8", 7},   {"min(3, 4) + max(3, 4)", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(single(c.formula), c.expected) << c.formula;
}

// Start 10, end 50, five values: step 8, so x = 10, 18, 26, 34, 42.
TEST(Formula, ItsVariablesFollowTheFields) {
    // The last row packs five constants into one number: n 5, min 2, max 6, range 4 and mid 4 give
    // 5 + 20 + 600 + 4000 + 40000 = 44625. t divides k by the count, so it ends at 0.8, while u
    // divides by one less and reaches 1.
    const SideFields fields{"10", "50", "5", "2", "6"};
    const struct Case {
        const char* formula;
        std::vector<float> expected;
    } cases[] = {
        {"x", {10, 18, 26, 34, 42}},
        {"k", {0, 1, 2, 3, 4}},
        {"t", {0, 0.2f, 0.4f, 0.6f, 0.8f}},
        {"u", {0, 0.25f, 0.5f, 0.75f, 1}},
        {"r - x*pi/180", {0, 0, 0, 0, 0}},
        {"n + 10*min + 100*max + 1000*range + 10000*mid", {44625, 44625, 44625, 44625, 44625}},
    };
    for (const Case& c : cases) {
        const Made made = formulaTable(c.formula, fields);
        ASSERT_TRUE(made.result.ok) << c.formula << ": " << made.result.message;
        const std::vector<float> values(made.table.begin(), made.table.begin() + 5);
        EXPECT_EQ(values, c.expected) << c.formula;
        EXPECT_EQ(made.table.size(), 6u) << "the spare slot";
        EXPECT_EQ(made.table[5], 0) << "the spare slot";
    }
    // With one value the divisor n - 1 is 0, so u needs a rule of its own here: it is 0, not 0/0.
    EXPECT_EQ(formulaTable("u", {"0", "0", "1", "0", "1"}).table[0], 0) << "u of one value";
}

// Each step rounds in double as C rounds it, never regrouped: k * 0.1 * 3 is not k * 0.3.
TEST(Formula, WorksEachStepAsWritten) {
    const Made made = formulaTable("k*0.1*3 + 0.1*k - 0.7*k", {"0", "0", "2000", "0", "1"});
    ASSERT_TRUE(made.result.ok) << made.result.message;
    for (int k = 0; k < 2000; ++k) {
        // C groups the first product from the left, (k * 0.1) * 3, and the formula must round at
        // the same places. Only the final value is narrowed to a single, which is what the table
        // holds.
        const double value = k * 0.1 * 3 + 0.1 * k - 0.7 * k;
        ASSERT_EQ(made.table[k], static_cast<float>(value)) << "k = " << k;
    }
}

// Over the exact angles the formula of the sine fill gives the sine fill's values, but for the
// degree factor the fill has always used, a little short of pi / 180.
TEST(Formula, TheSineFillsFormulaMatchesTheExactAngleSine) {
    MersenneRandomSource random(Reseed::KeepSequence, 1);
    Workbench workbench(random);
    workbench.start();
    workbench.setSweep({SineAngles::Exact});
    const SideFields fields{"-90", "7200", "4096", "-1000", "3000"};
    workbench.generate(Side::A, Generator::Sine, fields);
    workbench.generateFormula(Side::B, fields, "mid + range/2*sin(r)");
    ASSERT_EQ(workbench.ready(Side::A), 1);
    ASSERT_EQ(workbench.ready(Side::B), 1);
    const SingleTable& sine = workbench.table(Side::A);
    const SingleTable& formula = workbench.table(Side::B);
    ASSERT_EQ(sine.size(), formula.size());
    // 7290 degrees is off by 7290 x 1.4e-10 radians: 2e-3 of the amplitude 2000 at worst.
    for (std::size_t k = 0; k < sine.size(); ++k)
        ASSERT_NEAR(formula[k], sine[k], 2.5e-3) << "k = " << k;
    EXPECT_EQ(formula[0], -1000);
    EXPECT_EQ(sine[0], -1000);
}

TEST(Formula, ARefusalLeavesTheTableAsItWas) {
    const struct Case {
        const char* formula;
        std::string message;
    } cases[] = {
        {"sin(r", "missing parenthesis at position 6"},
        {"sin(r))", "unexpected parenthesis \")\" at position 6"},
        {"k +", "unexpected end of expression at position 4"},
        {"y", "unknown name \"y\" at position 0"},
        {"sinn(r)", "unknown name \"sinn\" at position 0: did you mean sign, sin or sinh?"},
        {"k + squre(r)", "unknown name \"squre\" at position 4: did you mean square?"},
        {"k > 1 ? 1", "if-then-else operator is missing an else clause"},
        {"", "expression is empty"},
        {"k, 2", "2 values between commas: the formula must give one"},
        {"ln(k - 2)", "value nan at index 0 is not finite"},
        {"1/(k - 3)", "value inf at index 3 is not finite"},
        {"-1/(k - 3)", "value -inf at index 3 is not finite"},
        {"k * 1e38", "value 4e+38 at index 4 does not fit a single"},
    };
    for (const Case& c : cases) {
        ParamSet params;
        SingleTable table{1, 2, 3};
        const Result result =
            generateFromFormula(c.formula, {"0", "0", "8", "0", "1"}, params, table);
        EXPECT_FALSE(result.ok) << c.formula;
        EXPECT_EQ(result.message, c.message) << c.formula;
        EXPECT_EQ(table, (SingleTable{1, 2, 3})) << c.formula;
    }
}

// The values and the extremes are the combination's own, to the last bit.
TEST(Formula, ForCTheCombinationsFormulasGiveTheCombinations) {
    // The 100 and 63 in the Mix formula equal max minus min of the fields used for A and B below,
    // so a change to those bounds has to be made here too.
    const struct Case {
        Combination combination;
        const char* formula;
    } cases[] = {
        {Combination::Sum, "a+b"},
        {Combination::AMinusB, "a-b"},
        {Combination::BMinusA, "b-a"},
        {Combination::Mean, "(a+b)/2"},
        {Combination::Mix, "a*b/((100 + 63)/2.3)"},
    };
    MersenneRandomSource random(Reseed::KeepSequence, 11);
    Workbench workbench(random);
    workbench.start();
    workbench.generate(Side::A, Generator::FreeRandom, {"0", "0", "300", "-50", "50"});
    workbench.generate(Side::B, Generator::Sine, {"0", "719", "300", "0", "63"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        workbench.combine(c.combination);
        // Taken as copies, because combineFormula works on the same table and parameters of C.
        const DoubleTable combined = workbench.tableC();
        const ParamSet combinedParams = workbench.paramsC();
        const Outcome outcome = workbench.combineFormula(c.formula);
        EXPECT_TRUE(outcome.message.empty()) << outcome.message;
        EXPECT_EQ(workbench.tableC(), combined);
        EXPECT_EQ(workbench.paramsC().minValue, combinedParams.minValue);
        EXPECT_EQ(workbench.paramsC().maxValue, combinedParams.maxValue);
        EXPECT_EQ(workbench.paramsC().count, combinedParams.count);
    }
}

// A formula for C reads only the tables it names; with both they must hold the same count.
TEST(Formula, ForCItNeedsTheTablesItNames) {
    MersenneRandomSource random(Reseed::KeepSequence, 3);
    Workbench workbench(random);
    workbench.start();
    workbench.generate(Side::B, Generator::Sine, {"0", "359", "10", "0", "63"});

    // A has not been generated yet. That gives no C but also no message, unlike the unequal counts
    // further down, which are reported.
    Outcome outcome = workbench.combineFormula("a + b");
    EXPECT_EQ(workbench.readyC(), 0) << "no table A";
    EXPECT_TRUE(outcome.message.empty());
    outcome = workbench.combineFormula("2*b + k/n");
    EXPECT_EQ(workbench.readyC(), 1) << outcome.message;
    // Slot 9 of ten values has k/n = 9/10. The single from B is widened before it is doubled, as C
    // is worked out in double.
    EXPECT_EQ(workbench.tableC()[9], 2 * static_cast<double>(workbench.table(Side::B)[9]) + 0.9);

    // Twelve values against B's ten. The C made a moment ago must not stay ready after the
    // refusal.
    workbench.generate(Side::A, Generator::Sine, {"0", "359", "12", "0", "63"});
    outcome = workbench.combineFormula("a*b");
    EXPECT_EQ(outcome.message, "The # of Values from A and B are not equal");
    EXPECT_EQ(workbench.readyC(), 0);
    outcome = workbench.combineFormula("k");
    EXPECT_EQ(workbench.readyC(), 1) << "a formula naming neither counts A's values";
    EXPECT_EQ(workbench.tableC().size(), 13u);
    outcome = workbench.combineFormula("b -");
    EXPECT_EQ(outcome.message, "unexpected end of expression at position 4");
    EXPECT_EQ(workbench.readyC(), 0);
}

}  // namespace
