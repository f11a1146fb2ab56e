#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/RunProgram.h"

namespace {

// The numbers of a Rounded text, in order.
std::vector<long> numbersOf(const std::string& text) {
    std::vector<long> numbers;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Drops the directive and the space after it. Any padding left before a number is skipped
        // by std::stol, so "DC.B  32,  33" gives 32 and 33.
        std::istringstream fields(line.substr(line.find(' ') + 1));
        for (std::string field; std::getline(fields, field, ',');)
            numbers.push_back(std::stol(field));
    }
    return numbers;
}

// RND over 0 ... 256 is floor(r x 256) with r = (output >> 8) / 2^24: the top byte of each output
// of std::mt19937 seeded with N.
std::vector<long> topBytes(std::uint32_t seed, std::size_t skip, std::size_t count) {
    std::mt19937 engine(seed);
    // Passes over the outputs an earlier step has used: with skip 12 the first byte comes from the
    // 13th output.
    engine.discard(skip);
    std::vector<long> bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<long>(engine() >> 24));
    return bytes;
}

TEST(Seed, RndDrawsFromOneGeneratorSeededOnceWithN) {
    const std::string rnd = "rnd:0,0,12,0,256";
    const ProgramRun first = runTable({"--seed", "2024", "--a", rnd, "--c", "a"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(numbersOf(first.out), topBytes(2024, 0, 12));

    // A second random step goes on where the first stopped, on either side.
    const ProgramRun second = runTable({"--seed", "2024", "--a", rnd, "--b", rnd, "--c", "b"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(numbersOf(second.out), topBytes(2024, 12, 12));

    // The largest seed that 32 bits hold must reach the generator unchanged.
    const ProgramRun largest = runTable({"--seed", "4294967295", "--a", rnd, "--c", "a"});
    ASSERT_EQ(largest.status, 0) << largest.err;
    EXPECT_EQ(numbersOf(largest.out), topBytes(4294967295u, 0, 12));
}

TEST(Seed, ALaterSeedStartsTheSourceAgainBeforeTheStepAfterIt) {
    const std::string rnd = "rnd:0,0,12,0,256";
    const std::vector<std::string> twoSeeds{"--seed", "5", "--a", rnd, "--seed", "9", "--b", rnd};
    const auto tableOf = [&](const std::vector<std::string>& steps, const std::string& table) {
        std::vector<std::string> arguments = steps;
        arguments.insert(arguments.end(), {"--c", table});
        const ProgramRun run = runTable(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return numbersOf(run.out);
    };
    EXPECT_EQ(tableOf(twoSeeds, "a"), topBytes(5, 0, 12));
    EXPECT_EQ(tableOf(twoSeeds, "b"), topBytes(9, 0, 12));
    // One seed after every step seeds the whole run from its start, as it always has.
    EXPECT_EQ(tableOf({"--a", rnd, "--b", rnd, "--seed", "5"}, "b"), topBytes(5, 12, 12));
    // A second seed after every step has no step to reseed.
    EXPECT_EQ(tableOf({"--a", rnd, "--seed", "5", "--b", rnd, "--seed", "9"}, "b"),
              topBytes(5, 12, 12));
}

TEST(Seed, TheHeaderWritesEachLaterSeedWhereItStoodAndRemakesTheTable) {
    const std::string rnd = "rnd:0,0,4,0,99";
    const ProgramRun run = runTable({"--a", rnd, "--seed", "5", "--b", rnd, "--seed", "9", "--a",
                                     rnd, "--c", "a-b", "--header"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string header = run.out.substr(0, run.out.find('\n'));
    EXPECT_EQ(header, "; tarvenna-table --seed 5 --a " + rnd + " --b " + rnd + " --seed 9 --a " +
                          rnd + " --c a-b --precision single --header");
    EXPECT_EQ(runTable({"--seed", "5", "--a", rnd, "--b", rnd, "--seed", "9", "--a", rnd, "--c",
                        "a-b", "--precision", "single", "--header"})
                  .out,
              run.out);
}

TEST(Seed, ASeededTrueRndGivesTheSameValuesOnEveryRun) {
    const std::vector<std::string> arguments{"--seed", "77", "--a", "true-rnd:0,0,48,0,64",
                                             "--c",    "a"};
    const ProgramRun first = runTable(arguments);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<long> values = numbersOf(first.out);
    ASSERT_EQ(values.size(), 48u);
    // 48 independent draws from 64 values would almost surely repeat one, so 48 distinct values
    // show that true-rnd draws without repeats.
    EXPECT_EQ(std::set<long>(values.begin(), values.end()).size(), 48u);
    for (const long v : values) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 64);
    }
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(runTable(arguments).out, first.out);

    const ProgramRun other = runTable({"--seed", "78", "--a", "true-rnd:0,0,48,0,64", "--c", "a"});
    EXPECT_NE(other.out, first.out);
}

TEST(Seed, WithoutASeedTheClockGivesANewTable) {
    const std::vector<std::string> arguments{"--a", "rnd:0,0,64,0,1000000", "--c", "a"};
    EXPECT_NE(runTable(arguments).out, runTable(arguments).out);
}

}  // namespace
