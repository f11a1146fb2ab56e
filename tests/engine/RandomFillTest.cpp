#include "engine/RandomFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/Generators.h"
#include "engine/MersenneRandomSource.h"
#include "fakes/ScriptedRandomSource.h"

namespace {

constexpr float degToRad = degreeFactor;

// The largest draw below 1.
constexpr float topDraw = 1.0f - 0x1.0p-24f;

using Outcome = GenerateResult::Outcome;

// The angles stay at 0 and 359, since the tests here vary only the count and the bounds. All are
// texts, so a case can also hold a fraction for the count, such as 63.5.
SideFields fields(const std::string& count, const std::string& minValue,
                  const std::string& maxValue) {
    return {"0", "359", count, minValue, maxValue};
}

// One click of a generator on a fresh side.
struct Click {
    ParamSet params;
    SingleTable table;
    GenerateResult result;

    // The source stays with the caller, who can ask it afterwards how many draws and reseeds the
    // fill made.
    Click(Generator generator, const SideFields& sideFields, RandomSource& random) {
        result = generate(generator, sideFields, params, table, random, degToRad);
    }
};

// Works on a copy, so a caller can still compare the original order with the sorted one.
std::vector<float> sorted(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    return values;
}

// Runs up to from + count - 1: wholeNumbers(0, 63) ends at 62.
std::vector<float> wholeNumbers(int from, int count) {
    std::vector<float> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), static_cast<float>(from));
    return values;
}

// Cuts off the spare slot when n is the count. n must not exceed the table's size, as the
// iterators are not checked.
std::vector<float> firstValues(const SingleTable& table, std::size_t n) {
    return {table.begin(), table.begin() + static_cast<std::ptrdiff_t>(n)};
}

bool allZero(const SingleTable& table, std::size_t from) {
    return std::all_of(table.begin() + static_cast<std::ptrdiff_t>(from), table.end(),
                       [](float v) { return v == 0.0f; });
}

TEST(FreeRandom, ZeroToSixtyThreeStaysInZeroToSixtyTwoAndReachesBothEnds) {
    // A draw is below 1, so 0 + r * 63 stays below 63 and its floor ends at 62. With 100000 draws
    // each of the 63 values is expected about 1587 times, so both ends turn up.
    SeededRandomSource random(7);
    const Click click(Generator::FreeRandom, fields("100000", "0", "63"), random);
    ASSERT_EQ(click.result.outcome, Outcome::Ready);
    ASSERT_EQ(click.table.size(), 100001u);
    const std::vector<float> values = firstValues(click.table, 100000);
    for (float v : values) {
        ASSERT_EQ(v, std::floor(v));
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 62.0f);
    }
    EXPECT_EQ(*std::min_element(values.begin(), values.end()), 0.0f);
    EXPECT_EQ(*std::max_element(values.begin(), values.end()), 62.0f);
    EXPECT_EQ(click.table.back(), 0.0f);
}

TEST(FreeRandom, FloorsEachDrawInDoublePrecision) {
    struct Case {
        const char* name;
        const char* minValue;
        const char* maxValue;
        float r;
        float expected;
    };
    // Each expected value is floor(min + r * (max - min)). For 0.5 to 3.2 and r = 0.5 that is
    // floor(1.85) = 1; for -10 to -5 it is floor(-7.5) = -8. In the last case the sum is about
    // 1000009.9999994, but singles near a million lie 0.0625 apart, so a single would round it up
    // to 1000010.
    const Case cases[] = {
        {"fractional bounds, lowest draw", "0.5", "3.2", 0.0f, 0.0f},
        {"fractional bounds, middle draw", "0.5", "3.2", 0.5f, 1.0f},
        {"fractional bounds, top draw", "0.5", "3.2", topDraw, 3.0f},
        {"whole bounds, top draw stays below maxValue", "0", "63", topDraw, 62.0f},
        {"negative values floor downwards", "-10", "-5", 0.5f, -8.0f},
        {"negative fraction floors away from zero", "-0.5", "2", 0.0f, -1.0f},
        {"large minValue, top draw: a single sum would reach maxValue", "1000000", "1000010",
         topDraw, 1000009.0f},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random({c.r});
        const Click click(Generator::FreeRandom, fields("1", c.minValue, c.maxValue), random);
        ASSERT_EQ(click.result.outcome, Outcome::Ready) << c.name;
        EXPECT_EQ(click.table[0], c.expected) << c.name;
    }
}

TEST(FreeRandom, FractionalBoundsReachEveryFlooredValue) {
    SeededRandomSource random(11);
    const Click click(Generator::FreeRandom, fields("10000", "0.5", "3.2"), random);
    ASSERT_EQ(click.result.outcome, Outcome::Ready);
    const std::vector<float> values = firstValues(click.table, 10000);
    const std::set<float> seen(values.begin(), values.end());
    // 0 lies below the min of 0.5 but belongs here, since the floor is taken after the min is
    // added. The rarest value, 3, comes from 3.0 to 3.2, a share of 0.2 / 2.7 or about 7 percent
    // of the draws.
    EXPECT_EQ(seen, (std::set<float>{0.0f, 1.0f, 2.0f, 3.0f}));
}

TEST(UniqueRandom, ThirtyTwoOfZeroToSixtyThreeAreDistinctWholeNumbers) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SeededRandomSource random(seed);
        const Click click(Generator::UniqueRandom, fields("32", "0", "63"), random);
        ASSERT_EQ(click.result.outcome, Outcome::Ready) << "seed " << seed;
        const std::vector<float> values = firstValues(click.table, 32);
        const std::set<float> distinct(values.begin(), values.end());
        EXPECT_EQ(distinct.size(), 32u) << "seed " << seed;
        for (float v : values) {
            EXPECT_EQ(v, std::floor(v)) << "seed " << seed;
            EXPECT_GE(v, 0.0f) << "seed " << seed;
            EXPECT_LE(v, 62.0f) << "seed " << seed;
        }
        // The values must stay in the order drawn. Thirty-two distinct values come out rising by
        // chance only once in 32! runs, so a sorted table would mean that the order was lost.
        EXPECT_NE(values, sorted(values)) << "seed " << seed;
        EXPECT_TRUE(allZero(click.table, 32)) << "seed " << seed;
    }
}

TEST(UniqueRandom, SixtyThreeOfZeroToSixtyThreePlaceEveryValueOnceOrEndExhausted) {
    // All 63 possible values are wanted, so the last slots see mostly repeats. Finding them all
    // takes about 63 x 4.73 = 298 draws on average, some 235 of them repeats, against a budget of
    // 63 x 5 = 315. Some seeds therefore finish and others run out, and both counters must end
    // above 0.
    int ready = 0;
    int exhausted = 0;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        SeededRandomSource random(seed);
        const Click click(Generator::UniqueRandom, fields("63", "0", "63"), random);
        const std::vector<float> values = firstValues(click.table, 63);
        if (click.result.outcome == Outcome::Ready) {
            ++ready;
            EXPECT_EQ(sorted(values), wholeNumbers(0, 63)) << "seed " << seed;
        } else {
            ASSERT_EQ(click.result.outcome, Outcome::Exhausted) << "seed " << seed;
            ++exhausted;
            EXPECT_TRUE(click.result.message.empty()) << "seed " << seed;
            // An unfilled slot holds 0, which is also a value that can be drawn. Zeros are left
            // out so that empty slots don't look like duplicates.
            std::vector<float> placed;
            std::copy_if(values.begin(), values.end(), std::back_inserter(placed),
                         [](float v) { return v != 0.0f; });
            EXPECT_EQ(std::set<float>(placed.begin(), placed.end()).size(), placed.size())
                << "seed " << seed;
        }
    }
    EXPECT_GT(ready, 0);
    EXPECT_GT(exhausted, 0);
}

TEST(UniqueRandom, CapacityAndRangeChecks) {
    struct Case {
        const char* name;
        const char* count;
        const char* minValue;
        const char* maxValue;
        const char* message;  // empty when admitted
    };
    const char* overCapacity = "The # of Values is greater than the range of values";
    const char* rangeTooLarge = "The range of values is too large for True RND";
    // The capacity is ceil(max) - floor(min): 4 - 0 = 4 for 0.5 to 3.2, and 0 - (-5) = 5 for -5 to
    // 0. The range limit is 2^24, up to which a single holds every whole number; 16777218 is the
    // next single above it.
    const Case cases[] = {
        {"63 of 0 .. 63 admitted", "63", "0", "63", ""},
        {"64 of 0 .. 63 refused", "64", "0", "63", overCapacity},
        {"256 of 0 .. 63 refused", "256", "0", "63", overCapacity},
        {"fraction above the capacity refused", "63.5", "0", "63", overCapacity},
        {"fractional bounds: floor(min) ... ceil(max) - 1 admitted", "4", "0.5", "3.2", ""},
        {"fractional bounds: one more refused", "5", "0.5", "3.2", overCapacity},
        {"negative bounds admitted", "5", "-5", "0", ""},
        {"negative bounds, one more refused", "6", "-5", "0", overCapacity},
        {"range of 16777216 admitted", "10", "0", "16777216", ""},
        {"range above 16777216 refused", "10", "0", "16777218", rangeTooLarge},
        {"huge range refused", "10", "-1e30", "1e30", rangeTooLarge},
    };
    for (const Case& c : cases) {
        SeededRandomSource random(3);
        ParamSet params;
        // The 99 and the two table values below are marks that a refused run has to leave alone.
        params.range = 99;
        SingleTable table{1.0f, 2.0f};
        const GenerateResult result =
            generate(Generator::UniqueRandom, fields(c.count, c.minValue, c.maxValue), params,
                     table, random, degToRad);
        // Admitted only means not refused: 63 of 63 values may still end Exhausted. The checks
        // after this branch are for refusals, as an admitted run does write to the table.
        if (std::string(c.message).empty()) {
            EXPECT_NE(result.outcome, Outcome::Refused) << c.name << ": " << result.message;
            continue;
        }
        EXPECT_EQ(result.outcome, Outcome::Refused) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(params.range, 99.0f) << c.name;
        EXPECT_EQ(table, (SingleTable{1.0f, 2.0f})) << c.name;
    }
}

TEST(FreeRandom, HasNoCapacityCheck) {
    SeededRandomSource random(5);
    // 256 values out of 63 possible ones must repeat, which this fill allows.
    const Click click(Generator::FreeRandom, fields("256", "0", "63"), random);
    EXPECT_EQ(click.result.outcome, Outcome::Ready);
}

// One draw value and how many times in a row it comes.
struct Run {
    float r;
    std::size_t times;
};

// Writes the runs out one after the other: {0.05, 1}, {0.15, 51}, {0.25, 1} becomes 53 draws.
std::vector<float> script(std::initializer_list<Run> runs) {
    std::vector<float> draws;
    for (const Run& run : runs)
        draws.insert(draws.end(), run.times, run.r);
    return draws;
}

// The collision budget floor(range x 5) covers the whole table; the (L + 1)-th repeat ends it.
TEST(UniqueRandom, CollisionBudgetCoversTheWholeTable) {
    // The first draw of a value places it and later ones count as repeats. In the third case 26
    // draws of 0 spend 25 repeats, 1 is placed, and 26 more draws of 1 bring the total to 51,
    // which ends the fill after 1 + 25 + 1 + 26 = 53 draws. For the range 2.7, floor(13.5) gives L
    // = 13, so the 14th repeat ends it.
    struct Case {
        const char* name;
        const char* count;
        const char* minValue;
        const char* maxValue;
        std::vector<float> draws;  // the last one repeats for ever
        Outcome outcome;
        std::size_t drawsMade;
        SingleTable table;
    };
    // Over 0 .. 10, L = 50 and the draws 0.05, 0.15, 0.25 give 0, 1, 2.
    const Case cases[] = {
        {"one value repeating: exhausted at the (L + 1)-th repeat",
         "5",
         "0",
         "10",
         script({{0.05f, 1}, {0.15f, 1}}),
         Outcome::Exhausted,
         2 + 51,
         {0, 1, 0, 0, 0, 0}},
        {"exactly L repeats still succeed",
         "3",
         "0",
         "10",
         script({{0.05f, 1}, {0.15f, 51}, {0.25f, 1}}),
         Outcome::Ready,
         2 + 50 + 1,
         {0, 1, 2, 0}},
        {"repeats spread over passes share one budget",
         "4",
         "0",
         "10",
         script({{0.05f, 26}, {0.15f, 1}}),
         Outcome::Exhausted,
         1 + 25 + 1 + 26,
         {0, 1, 0, 0, 0}},
        {"fractional range 2.7: L = 13",
         "3",
         "0.5",
         "3.2",
         script({{0.5f, 1}}),
         Outcome::Exhausted,
         1 + 14,
         {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random(c.draws);
        const Click click(Generator::UniqueRandom, fields(c.count, c.minValue, c.maxValue), random);
        EXPECT_EQ(click.result.outcome, c.outcome) << c.name;
        EXPECT_TRUE(click.result.message.empty()) << c.name;
        // The number of draws shows that the fill stops at the very repeat that breaks the budget,
        // or as soon as the last slot is filled.
        EXPECT_EQ(random.draws(), c.drawsMade) << c.name;
        EXPECT_EQ(click.table, c.table) << c.name;
        // Once for the whole table: a reseed for each value or each pass would show up here.
        EXPECT_EQ(random.reseeds(), 1) << c.name;
    }
}

TEST(RandomGenerators, TwoClicksGiveTwoDifferentTables) {
    for (Generator generator : {Generator::FreeRandom, Generator::UniqueRandom}) {
        SeededRandomSource seeded(1);
        MersenneRandomSource clock(Reseed::FromClock);
        // Both addresses are cast because the elements of a braced list in a range-for must have
        // one type.
        for (RandomSource* random :
             {static_cast<RandomSource*>(&seeded), static_cast<RandomSource*>(&clock)}) {
            ParamSet params;
            SingleTable first;
            SingleTable second;
            const SideFields sideFields = fields("32", "0", "1000");
            ASSERT_EQ(generate(generator, sideFields, params, first, *random, degToRad).outcome,
                      Outcome::Ready);
            // Uses the same source as the first fill. If a fill took the source back to its start,
            // the second table would equal the first.
            ASSERT_EQ(generate(generator, sideFields, params, second, *random, degToRad).outcome,
                      Outcome::Ready);
            EXPECT_NE(first, second);
        }
    }
}

TEST(RandomGenerators, SameSeedGivesTheSameTable) {
    // Two separate sources, because a second fill from one source would go on with different
    // draws.
    SeededRandomSource first(42);
    SeededRandomSource second(42);
    const Click one(Generator::UniqueRandom, fields("100", "0", "1000"), first);
    const Click two(Generator::UniqueRandom, fields("100", "0", "1000"), second);
    EXPECT_EQ(one.table, two.table);
}

TEST(MersenneRandomSourceFromClock, DrawsAreWholeMultiplesOfTwoToTheMinus24BelowOne) {
    MersenneRandomSource random(Reseed::FromClock);
    random.reseed();
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const float r = random.draw();
        // Multiplying by 2^24 changes only the exponent, so k is exact and any finer bits in r
        // would leave a fraction.
        const float k = r * 16777216.0f;
        ASSERT_EQ(k, std::floor(k));
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(MersenneRandomSourceFromClock, BackToBackReseedsStartDifferentSequences) {
    MersenneRandomSource random(Reseed::FromClock);
    // Reseeds in a tight loop can fall within one tick of the clock, where the time alone would
    // repeat a seed. Four draws stand for a sequence: at 24 bits each, two unrelated sequences
    // agree by chance about once in 2^96.
    std::set<std::vector<float>> sequences;
    for (int click = 0; click < 100; ++click) {
        random.reseed();
        std::vector<float> draws(4);
        for (float& r : draws)
            r = random.draw();
        sequences.insert(draws);
    }
    EXPECT_EQ(sequences.size(), 100u);
}

// Each reseed that starts a new sequence names its seed, and a generator seeded once with it
// draws the same: what the command line's --seed N before a step takes.
TEST(MersenneRandomSource, ASeedItNamesStartsTheSameSequenceAsTheCommandLinesSource) {
    for (const Reseed policy : {Reseed::FromClock, Reseed::NextSeed}) {
        MersenneRandomSource random(policy, 7);
        EXPECT_EQ(random.seed(), std::nullopt);
        for (int click = 0; click < 3; ++click) {
            random.reseed();
            ASSERT_TRUE(random.seed().has_value());
            MersenneRandomSource command(Reseed::KeepSequence, *random.seed());
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(random.draw(), command.draw());
        }
    }
    MersenneRandomSource kept(Reseed::KeepSequence, 7);
    kept.reseed();
    EXPECT_EQ(kept.seed(), std::nullopt) << "one sequence for the whole run has no seed a click";
}

}  // namespace
