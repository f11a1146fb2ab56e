#include "engine/ReadParams.h"

#include <gtest/gtest.h>

TEST(ReadParams, DefaultsOfA) {
    ParamSet params;
    const Result result = readParams({"0", "359", "256", "0", "63"}, params);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(params.count, 256.0f);
}
