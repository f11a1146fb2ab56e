#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/RunProgram.h"

namespace {

// A sine at 0, 90, 180 and 270 degrees is the middle, max, middle and min of its fields: A is
// 4.25, 8.25, 4.25, 0.25 and B, from 90 degrees, 2.53125, 1.53125, 0.53125, 1.53125. Their
// mean, C, is 3.390625, 4.890625, 2.390625 and 0.890625.
const std::vector<std::string> mean = {
    "--a", "sine:0,360,4,0.25,8.25", "--b", "sine:90,450,4,0.53125,2.53125", "--c", "a+b/2"};

struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string line;  // on standard error
};

TEST(Stats, TheQuantisationErrorOfEachForm) {
    const Case cases[] = {
        // 3, 5, 2, 1: errors 0.390625, 0.109375 twice each; the root of their mean square.
        {"rounded", {}, "values=4 min=1 max=5 max_error=0.390625 rms_error=0.286837"},
        // 3, 4, 2, 0: errors 0.390625, 0.890625 twice each.
        {"integer",
         {"--form", "integer"},
         "values=4 min=0 max=4 max_error=0.890625 rms_error=0.687678"},
        // Seven digits hold every value.
        {"float",
         {"--form", "float"},
         "values=4 min=0.890625 max=4.890625 max_error=0 rms_error=0"},
        // Four decimals drop 0.000025 of each.
        {"short",
         {"--form", "short"},
         "values=4 min=0.8906 max=4.8906 max_error=2.5e-05 rms_error=2.5e-05"},
        {"rounded into bytes",
         {"--size", "byte"},
         "values=4 min=1 max=5 bytes=4 max_error=0.390625 rms_error=0.286837"},
        // 4, 5, 3, 1: errors 0.609375, 0.109375 twice each.
        {"rounded up into bytes",
         {"--size", "byte", "--round", "ceil"},
         "values=4 min=1 max=5 bytes=4 max_error=0.609375 rms_error=0.437779"},
        {"rounded down into bytes",
         {"--size", "byte", "--round", "floor"},
         "values=4 min=0 max=4 bytes=4 max_error=0.890625 rms_error=0.687678"},
        {"the integer form into longs, as raw bytes",
         {"--size", "long", "--form", "integer", "--binary", "--endian", "big"},
         "values=4 min=0 max=4 bytes=16 max_error=0.890625 rms_error=0.687678"},
        // A single and a double hold each value; C's array and NumPy's file write them exactly.
        {"singles in a C array",
         {"--preset", "c", "--form", "float"},
         "values=4 min=0.890625 max=4.890625 bytes=16 max_error=0 rms_error=0"},
        {"doubles in a Rust array",
         {"--preset", "rust", "--form", "double"},
         "values=4 min=0.890625 max=4.890625 bytes=32 max_error=0 rms_error=0"},
        {"doubles in a NumPy file",
         {"--format", "npy", "--form", "double", "-o", "/dev/null"},
         "values=4 min=0.890625 max=4.890625 bytes=32 max_error=0 rms_error=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> arguments = with(mean, c.options);
        const ProgramRun plain = runTable(arguments);
        const ProgramRun run = runTable(with(arguments, {"--stats"}));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "tarvenna-table: " + c.line + "\n");
        EXPECT_EQ(run.out, plain.out);
    }
}

// 300 and 40 as signed bytes, saturated: 300 is written as 127, 173 away.
TEST(Stats, ASaturatedValueCountsItsWholeDifference) {
    const ProgramRun run = runTable({"--a", "sine:90,450,2,40,300", "--c", "a", "--size", "byte",
                                     "--signed", "--overflow", "saturate", "--stats"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "DC.B 127, 40\n");
    EXPECT_EQ(run.err,
              "tarvenna-table: values=2 min=40 max=127 bytes=2 max_error=173 rms_error=122.329\n");
}

TEST(Stats, NothingOnAFailedRun) {
    const ProgramRun run =
        runTable({"--a", "sine:0,0,1,299,301", "--c", "a", "--size", "byte", "--stats"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "tarvenna-table: --size byte: value 300 at index 0 does not fit an unsigned byte\n");
}

}  // namespace
