// C's extremes follow the scan in C's order exactly, wherever that order tells: a later zero of
// the other sign replaces an equal extreme, and a NaN counts only in the first slot.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Combine.h"

namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

struct Case {
    const char* name;
    std::vector<float> a;  // "A+B" of these values, three of them
    std::vector<float> b;
    float lo;
    float hi;
};

const Case cases[] = {
    {"later plus zero takes the minimum", {-0.0f, 0.0f, 1}, {-0.0f, 0.0f, 0}, 0.0f, 1},
    {"later minus zero takes the minimum", {0.0f, -0.0f, 1}, {0.0f, -0.0f, 0}, -0.0f, 1},
    {"later plus zero takes the maximum", {-1, -0.0f, 0.0f}, {0, -0.0f, 0.0f}, -1, 0.0f},
    {"later minus zero takes the maximum", {-1, 0.0f, -0.0f}, {0, 0.0f, -0.0f}, -1, -0.0f},
    {"sums beyond the singles give infinite extremes",
     {-3e38f, 1, 3e38f},
     {-3e38f, 0, 3e38f},
     -infinity,
     infinity},
    {"a later NaN is passed over", {1, nan, 2}, {0, 0, 0}, 1, 2},
    {"a first NaN stays both extremes", {nan, 1, 2}, {0, 0, 0}, nan, nan},
};

void expectSameSingle(float actual, float expected, const char* name) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << name;
    } else {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
            << name << ": " << actual << " for " << expected;
    }
}

TEST(CombineExtremes, FollowTheScanInTheOrderOfC) {
    for (const Case& c : cases) {
        SingleTable tableA(c.a.begin(), c.a.end());
        SingleTable tableB(c.b.begin(), c.b.end());
        tableA.push_back(0);
        tableB.push_back(0);
        const ParamSet params{0, 360, 3, 0, 1, 1, 120};
        DoubleTable tableC;
        ParamSet paramsC;
        combine(Combination::Sum, tableA, params, tableB, params, tableC, paramsC);
        expectSameSingle(paramsC.minValue, c.lo, c.name);
        expectSameSingle(paramsC.maxValue, c.hi, c.name);
    }
}

}  // namespace
