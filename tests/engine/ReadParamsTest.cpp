#include "engine/ReadParams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string countMessage = "The # of Values is lower than 1";
const std::string boundsMessage = "The Min Value is greater than or equal to the Max Value";

// Leaves out range and step, which readParams must not touch; the caller compares those two with
// their values from before.
void expectFields(const ParamSet& actual, const ParamSet& expected) {
    EXPECT_EQ(actual.startAngle, expected.startAngle);
    EXPECT_EQ(actual.endAngle, expected.endAngle);
    EXPECT_EQ(actual.count, expected.count);
    EXPECT_EQ(actual.minValue, expected.minValue);
    EXPECT_EQ(actual.maxValue, expected.maxValue);
}

TEST(ReadParams, ReadsChecksAndKeepsWhatItCannotRead) {
    struct Case {
        const char* name;
        SideFields fields;
        ParamSet before;
        std::string message;  // empty when the fields pass
        ParamSet after;
    };
    const ParamSet none;
    const ParamSet earlier{5, 6, 100, 7, 8, 1, 0.01f};
    const std::string hugeNumber = "1" + std::string(9999, '0');
    const Case cases[] = {
        {"defaults of A", {"0", "359", "256", "0", "63"}, none, "", {0, 359, 256, 0, 63}},
        {"defaults of B", {"0", "719", "256", "0", "63"}, none, "", {0, 719, 256, 0, 63}},
        {"blanks around the numbers",
         {" 1 ", " 2", "3 ", " -4 ", " 5 "},
         none,
         "",
         {1, 2, 3, -4, 5}},
        // Read as a double first: the exact half between two singles then goes to even.
        {"rounded once to a single",
         {"0.1", "1.00000005960464477539062500000001", "10.5", "-2.5e-3", "1e-50"},
         none,
         "",
         {0.1f, 1, 10.5f, -2.5e-3f, 0}},
        {"letters in the angles on the first attempt",
         {"abc", "", "256", "0", "63"},
         none,
         "",
         {0, 0, 256, 0, 63}},
        {"letters in the count after a count of 100",
         {"0", "359", "abc", "0", "63"},
         earlier,
         "",
         {0, 359, 100, 0, 63}},
        {"letters in the count on the first attempt",
         {"0", "359", "abc", "0", "63"},
         none,
         countMessage,
         {0, 359, 0, 0, 0}},
        {"count 0", {"10", "20", "0", "1", "2"}, earlier, countMessage, {10, 20, 0, 7, 8}},
        {"count -5", {"10", "20", "-5", "1", "2"}, earlier, countMessage, {10, 20, -5, 7, 8}},
        {"count 0.5", {"10", "20", "0.5", "1", "2"}, earlier, countMessage, {10, 20, 0.5f, 7, 8}},
        {"count 1", {"10", "20", "1", "1", "2"}, earlier, "", {10, 20, 1, 1, 2}},
        {"count 16777216", {"0", "1", "16777216", "1", "2"}, none, "", {0, 1, 16777216, 1, 2}},
        {"count 16777217, which a single would round to 16777216",
         {"10", "20", "16777217", "1", "2"},
         earlier,
         "The # of Values is greater than 16777216",
         {10, 20, 16777216, 7, 8}},
        {"count 2e7",
         {"10", "20", "2e7", "1", "2"},
         earlier,
         "The # of Values is greater than 16777216",
         {10, 20, 2e7f, 7, 8}},
        {"min equal to max",
         {"0", "359", "256", "10", "10"},
         none,
         boundsMessage,
         {0, 359, 256, 10, 10}},
        {"min above max",
         {"0", "359", "256", "20", "10"},
         none,
         boundsMessage,
         {0, 359, 256, 20, 10}},
        {"min letters, max below the earlier min",
         {"0", "359", "256", "x", "6"},
         earlier,
         boundsMessage,
         {0, 359, 256, 7, 6}},
        {"start angle out of range",
         {"-1e39", "1", "2", "3", "4"},
         earlier,
         "The Start Angle is out of range",
         earlier},
        {"end angle out of range",
         {"1", "1e39", "2", "3", "4"},
         earlier,
         "The End Angle is out of range",
         {1, 6, 100, 7, 8}},
        {"count out of range",
         {"1", "2", "1e39", "3", "4"},
         earlier,
         "The # of Values is out of range",
         {1, 2, 100, 7, 8}},
        {"min out of range",
         {"1", "2", "3", "-1e39", "4"},
         earlier,
         "The Min Value is out of range",
         {1, 2, 3, 7, 8}},
        {"max out of range",
         {"1", "2", "3", "4", "1e39"},
         earlier,
         "The Max Value is out of range",
         {1, 2, 3, 4, 8}},
        {"a ten-thousand-digit max",
         {"1", "2", "3", "4", hugeNumber},
         earlier,
         "The Max Value is out of range",
         {1, 2, 3, 4, 8}},
        {"too small for a double reads 0",
         {"1e-400", "1", "1", "0", "1"},
         earlier,
         "",
         {0, 1, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParamSet params = c.before;
        const Result result = readParams(c.fields, params);
        EXPECT_EQ(result.ok, c.message.empty());
        EXPECT_EQ(result.message, c.message);
        expectFields(params, c.after);
        EXPECT_EQ(params.range, c.before.range);
        EXPECT_EQ(params.step, c.before.step);
    }
}

TEST(ReadParams, ValueOutOfRangeIsNeverStoredForLater) {
    ParamSet params;
    ASSERT_TRUE(readParams({"0", "359", "256", "0", "63"}, params).ok);
    // 1e39 is finite as a double but too large for a single. Were it stored, the unreadable "abc"
    // in the next reading would keep that value instead of 63.
    EXPECT_EQ(readParams({"0", "359", "256", "0", "1e39"}, params).message,
              "The Max Value is out of range");
    EXPECT_TRUE(readParams({"0", "359", "256", "0", "abc"}, params).ok);
    EXPECT_EQ(params.maxValue, 63);
}

}  // namespace
