/*
 * Runs the shuffle generator through a whole Workbench, with its parameters given as text, and
 * looks at the values and the outcome. A helper builds a new random source and workbench for one
 * seed, fills side A and hands back its values, so a result depends on nothing but seed and
 * fields. Accepted fills are judged as sets of distinct whole numbers, refused ones by their
 * message and by side A not being ready.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "engine/MersenneRandomSource.h"
#include "engine/Workbench.h"

namespace {

std::vector<float> shuffled(std::uint32_t seed, const SideFields& fields) {
    MersenneRandomSource random(Reseed::KeepSequence, seed);
    Workbench workbench(random);
    workbench.start();
    const Outcome outcome = workbench.generate(Side::A, Generator::Shuffle, fields);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so do not
    // compile in a function that returns one.
    EXPECT_TRUE(outcome.message.empty()) << outcome.message;
    EXPECT_EQ(workbench.ready(Side::A), 1);
    const SingleTable& table = workbench.table(Side::A);
    // Cut to the whole number of values, so that slots the table may have after them stay out of
    // the comparisons.
    return {table.begin(),
            table.begin() + static_cast<long>(valueCount(workbench.params(Side::A).count))};
}

// Where True RND spends its budget on 88 of 200 seeds, the shuffle places every value each time.
TEST(Shuffle, IsAPermutationForEverySeed) {
    std::vector<float> all(256);
    std::iota(all.begin(), all.end(), 0.0f);
    std::set<std::vector<float>> orders;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        std::vector<float> values = shuffled(seed, {"0", "0", "256", "0", "256"});
        // Kept before the sort below, which makes the values of all seeds alike and would leave a
        // single order in the set.
        orders.insert(values);
        std::sort(values.begin(), values.end());
        ASSERT_EQ(values, all) << "seed " << seed;
    }
    EXPECT_EQ(orders.size(), 200u);
}

// A few values from a wide range, and a fractional count: distinct whole numbers within it.
TEST(Shuffle, PicksDifferentWholeNumbersFromMinToMaxLessOne) {
    // The last three fields are count, min and max: with -2 and 3 the values to pick from are -2,
    // -1, 0, 1 and 2, so a count of 5 uses them all.
    const struct Case {
        const char* name;
        SideFields fields;
        std::size_t values;
        float lowest;
        float highest;
    } cases[] = {
        {"all of a small range", {"0", "0", "5", "-2", "3"}, 5, -2, 2},
        {"few of a wide range", {"0", "0", "40", "1000", "9000000"}, 40, 1000, 8999999},
        {"a fractional count", {"0", "0", "9.5", "0", "10"}, 9, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            const std::vector<float> values = shuffled(seed, c.fields);
            ASSERT_EQ(values.size(), c.values);
            EXPECT_EQ(std::set<float>(values.begin(), values.end()).size(), c.values);
            for (const float v : values) {
                EXPECT_EQ(v, std::floor(v));
                EXPECT_GE(v, c.lowest);
                EXPECT_LE(v, c.highest);
            }
        }
    }
    EXPECT_EQ(shuffled(5, {"0", "0", "64", "0", "100"}), shuffled(5, {"0", "0", "64", "0", "100"}));
}

// A count of 10.5 is refused although its 10 whole values would fit into 0 to 9: the count is
// compared before its fraction is dropped. The last case wants only 4 values, so there it is the
// width of the range that is refused.
TEST(Shuffle, RefusesWhatItCannotPlace) {
    const struct Case {
        const char* name;
        SideFields fields;
        const char* message;
    } cases[] = {
        {"more values than whole numbers",
         {"0", "0", "11", "0", "10"},
         "The # of Values is greater than the range of values"},
        {"a fraction beyond",
         {"0", "0", "10.5", "0", "10"},
         "The # of Values is greater than the range of values"},
        {"a fractional min",
         {"0", "0", "4", "0.5", "10"},
         "The Min Value and Max Value of a shuffle must be whole numbers"},
        {"a fractional max",
         {"0", "0", "4", "0", "9.75"},
         "The Min Value and Max Value of a shuffle must be whole numbers"},
        {"a range no draw covers",
         {"0", "0", "4", "0", "33554432"},
         "The range of values is too large for a shuffle"},
    };
    for (const Case& c : cases) {
        MersenneRandomSource random(Reseed::KeepSequence, 1);
        Workbench workbench(random);
        workbench.start();
        const Outcome outcome = workbench.generate(Side::A, Generator::Shuffle, c.fields);
        EXPECT_EQ(outcome.message, c.message) << c.name;
        EXPECT_EQ(workbench.ready(Side::A), 0) << c.name;
    }
}

}  // namespace
