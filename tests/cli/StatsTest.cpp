#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/RunProgram.h"

namespace {

// A sine at 0, 90, 180 and 270 degrees is the middle, max, middle and min of its fields: A is
// 4.25, 8.25, 4.25, 0.25 and B, from 90 degrees, 2.53125, 1.53125, 0.53125, 1.53125. Their
// mean, C, is 3.390625, 4.890625, 2.390625 and 0.890625. In single each value is exact; the
// exact values, in double, lie a double's last place away where the sine of 180 or 360 degrees
// is not quite 0 (4.44e-16 at 3.390625, 1.1e-16 at 0.890625).
const std::vector<std::string> mean = {"--precision", "single",
                                       "--a",         "sine:0,360,4,0.25,8.25",
                                       "--b",         "sine:90,450,4,0.53125,2.53125",
                                       "--c",         "a+b/2"};

struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string line;  // on standard error
};

TEST(Stats, TheQuantisationErrorOfEachForm) {
    const Case cases[] = {
        // 3, 5, 2, 1: errors 0.390625, 0.109375 twice each; the root of their mean square.
        {"rounded",
         {},
         "values=4 min=1 max=5 max_error=0.390625 rms_error=0.286837 max_ulp=0.390625 "
         "rms_ulp=0.286837 precision=single"},
        // 3, 4, 2, 0: errors 0.390625, 0.890625 twice each.
        {"integer",
         {"--form", "integer"},
         "values=4 min=0 max=4 max_error=0.890625 rms_error=0.687678 max_ulp=0.890625 "
         "rms_ulp=0.687678 precision=single"},
        // Seven digits hold every value; the exact values lie up to 4.44e-16 away, 1.1e-16 at
        // 0.890625, whose last digit is 1e-7.
        {"float",
         {"--form", "float"},
         "values=4 min=0.890625 max=4.890625 max_error=4.44089e-16 rms_error=2.28878e-16 "
         "max_ulp=1.11022e-09 rms_ulp=5.97873e-10 precision=single"},
        // Four decimals drop 0.000025 of each.
        {"short",
         {"--form", "short"},
         "values=4 min=0.8906 max=4.8906 max_error=2.5e-05 rms_error=2.5e-05 max_ulp=0.25 "
         "rms_ulp=0.25 precision=single"},
        {"rounded into bytes",
         {"--size", "byte"},
         "values=4 min=1 max=5 bytes=4 max_error=0.390625 rms_error=0.286837 max_ulp=0.390625 "
         "rms_ulp=0.286837 precision=single"},
        // 4, 5, 3, 1: errors 0.609375, 0.109375 twice each.
        {"rounded up into bytes",
         {"--size", "byte", "--round", "ceil"},
         "values=4 min=1 max=5 bytes=4 max_error=0.609375 rms_error=0.437779 max_ulp=0.609375 "
         "rms_ulp=0.437779 precision=single"},
        {"rounded down into bytes",
         {"--size", "byte", "--round", "floor"},
         "values=4 min=0 max=4 bytes=4 max_error=0.890625 rms_error=0.687678 max_ulp=0.890625 "
         "rms_ulp=0.687678 precision=single"},
        {"the integer form into longs, as raw bytes",
         {"--size", "long", "--form", "integer", "--binary", "--endian", "big"},
         "values=4 min=0 max=4 bytes=16 max_error=0.890625 rms_error=0.687678 max_ulp=0.890625 "
         "rms_ulp=0.687678 precision=single"},
        // A single and a double hold each value; C's array and NumPy's file write them exactly,
        // and the exact value's distance is then a double's last place at most.
        {"singles in a C array",
         {"--preset", "c", "--form", "float"},
         "values=4 min=0.890625 max=4.890625 bytes=16 max_error=4.44089e-16 rms_error=2.28878e-16 "
         "max_ulp=1.86265e-09 rms_ulp=1.31709e-09 precision=single"},
        {"doubles in a Rust array",
         {"--preset", "rust", "--form", "double"},
         "values=4 min=0.890625 max=4.890625 bytes=32 max_error=4.44089e-16 rms_error=2.28878e-16 "
         "max_ulp=1 rms_ulp=0.707107 precision=single"},
        {"doubles in a NumPy file",
         {"--format", "npy", "--form", "double", "-o", "/dev/null"},
         "values=4 min=0.890625 max=4.890625 bytes=32 max_error=4.44089e-16 rms_error=2.28878e-16 "
         "max_ulp=1 rms_ulp=0.707107 precision=single"},
        // The CSV and the list write the forms as the text does, and doubles as text, no bytes.
        {"the short form in a CSV",
         {"--format", "csv", "--form", "short"},
         "values=4 min=0.8906 max=4.8906 max_error=2.5e-05 rms_error=2.5e-05 max_ulp=0.25 "
         "rms_ulp=0.25 precision=single"},
        {"rounded in a list",
         {"--format", "list"},
         "values=4 min=1 max=5 max_error=0.390625 rms_error=0.286837 max_ulp=0.390625 "
         "rms_ulp=0.286837 precision=single"},
        {"doubles in a list",
         {"--format", "list", "--form", "double"},
         "values=4 min=0.890625 max=4.890625 max_error=4.44089e-16 rms_error=2.28878e-16 "
         "max_ulp=1 rms_ulp=0.707107 precision=single"},
        {"doubles in a NumPy file without a form",
         {"--format", "npy", "-o", "/dev/null"},
         "values=4 min=0.890625 max=4.890625 bytes=32 max_error=4.44089e-16 rms_error=2.28878e-16 "
         "max_ulp=1 rms_ulp=0.707107 precision=single"},
        {"singles in a NumPy file",
         {"--format", "npy", "--form", "float", "-o", "/dev/null"},
         "values=4 min=0.890625 max=4.890625 bytes=16 max_error=4.44089e-16 rms_error=2.28878e-16 "
         "max_ulp=1.86265e-09 rms_ulp=1.31709e-09 precision=single"},
        // Three bytes a sample.
        {"rounded into 24-bit samples of a wave file",
         {"--size", "long", "--bits", "24", "--format", "wav", "-o", "/dev/null"},
         "values=4 min=1 max=5 bytes=12 max_error=0.390625 rms_error=0.286837 max_ulp=0.390625 "
         "rms_ulp=0.286837 precision=single"},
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
              "tarvenna-table: values=2 min=40 max=127 bytes=2 max_error=173 rms_error=122.329 "
              "max_ulp=173 rms_ulp=122.329 precision=double\n");
}

// 1.5 and 0.5 as float samples, saturated: 1.5 is written as 1, 2^22 of a single's last places
// (2^-23) away.
TEST(Stats, ASaturatedFloatSampleCountsItsWholeDifference) {
    const ProgramRun run =
        runTable({"--a", "sine:90,450,2,0.5,1.5", "--c", "a", "--format", "wav", "--form", "float",
                  "--overflow", "saturate", "--stats", "-o", "/dev/null"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "tarvenna-table: values=2 min=0.5 max=1 bytes=8 max_error=0.5 rms_error=0.353553 "
              "max_ulp=4.1943e+06 rms_ulp=2.96582e+06 precision=double\n");
}

// 16777217 + k needs 25 bits: a single keeps 16777216, 16777218, 16777220, 16777220, each up to
// 1 from its exact value, which --stats in single shows and double does not have.
TEST(Stats, ASingleTableShowsWhatTheSingleCost) {
    const std::vector<std::string> table = {
        "--a", "expr:0,0,4,0,1:16777217 + k", "--c", "a", "--size", "long", "--stats"};
    const ProgramRun single = runTable(with(table, {"--precision", "single"}));
    EXPECT_EQ(single.status, 0) << single.err;
    EXPECT_EQ(single.out, "DC.L 16777216, 16777218, 16777220, 16777220\n");
    EXPECT_EQ(single.err,
              "tarvenna-table: values=4 min=16777216 max=16777220 bytes=16 max_error=1 "
              "rms_error=0.707107 max_ulp=1 rms_ulp=0.707107 precision=single\n");
    const ProgramRun exact = runTable(table);
    EXPECT_EQ(exact.status, 0) << exact.err;
    EXPECT_EQ(exact.out, "DC.L 16777217, 16777218, 16777219, 16777220\n");
    EXPECT_EQ(exact.err,
              "tarvenna-table: values=4 min=16777217 max=16777220 bytes=16 max_error=0 "
              "rms_error=0 max_ulp=0 rms_ulp=0 precision=double\n");
}

TEST(Stats, NothingOnAFailedRun) {
    const ProgramRun run =
        runTable({"--a", "sine:0,0,1,299,301", "--c", "a", "--size", "byte", "--stats"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "tarvenna-table: --size byte: value 300 at index 0 does not fit an unsigned byte\n");
}

// The line is what --stats asks for: where it cannot go, the run failed, as for a lost table.
TEST(Stats, ALineThatCannotBeWrittenFailsTheRun) {
    struct Where {
        const char* name;
        const char* redirection;
    };
    for (const Where where :
         {Where{"standard error closed", "2>&-"}, Where{"standard error full", "2>/dev/full"}}) {
        SCOPED_TRACE(where.name);
        const std::string command =
            "\"$0\" \"$@\" " + std::string(where.redirection) + "; echo \"status $?\"";
        std::vector<std::string> shell{"/bin/sh", "-c", command, tableProgram};
        const ProgramRun run = runProgram(with(shell, with(mean, {"--stats"})));
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.ends_with("status 1\n")) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
