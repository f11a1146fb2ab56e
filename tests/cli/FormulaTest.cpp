#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/RunProgram.h"

namespace {

// Adafruit's gamma8[] table of "LED tricks: gamma correction", made by
// (int)(pow(i / 255.0, 2.8) * 255 + 0.5) for i = 0 ... 255, as the guide prints it.
const std::vector<int> adafruitGamma8 = {
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,
    1,   1,   1,   2,   2,   2,   2,   2,   2,   2,   2,   3,   3,   3,   3,   3,   3,   3,   4,
    4,   4,   4,   4,   5,   5,   5,   5,   6,   6,   6,   6,   7,   7,   7,   7,   8,   8,   8,
    9,   9,   9,   10,  10,  10,  11,  11,  11,  12,  12,  13,  13,  13,  14,  14,  15,  15,  16,
    16,  17,  17,  18,  18,  19,  19,  20,  20,  21,  21,  22,  22,  23,  24,  24,  25,  25,  26,
    27,  27,  28,  29,  29,  30,  31,  32,  32,  33,  34,  35,  35,  36,  37,  38,  39,  39,  40,
    41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  50,  51,  52,  54,  55,  56,  57,  58,  59,
    60,  61,  62,  63,  64,  66,  67,  68,  69,  70,  72,  73,  74,  75,  77,  78,  79,  81,  82,
    83,  85,  86,  87,  89,  90,  92,  93,  95,  96,  98,  99,  101, 102, 104, 105, 107, 109, 110,
    112, 114, 115, 117, 119, 120, 122, 124, 126, 127, 129, 131, 133, 135, 137, 138, 140, 142, 144,
    146, 148, 150, 152, 154, 156, 158, 160, 162, 164, 167, 169, 171, 173, 175, 177, 180, 182, 184,
    186, 189, 191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 220, 223, 225, 228, 231,
    233, 236, 239, 241, 244, 247, 249, 252, 255};

TEST(Formula, MakesTheLedGammaTable) {
    // Here u has to reach 1 at the last of the 256 steps, as k / 255; with k / 256 the last value
    // would be 252 and not 255. The first 1 shows the rounding: step 27 gives about 0.474, which
    // stays below 1 after adding 0.5, and step 28 gives about 0.525, which passes it.
    const ProgramRun run = runTable({"--a", "expr:0,0,256,0,255:floor(255*u^2.8 + 0.5)", "--c", "a",
                                     "--size", "byte", "--binary", "--endian", "little"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<int> values;
    // A plain char may be signed, and then bytes from 128 up would turn into negative numbers; the
    // cast keeps them at 128 to 255.
    for (const char byte : run.out)
        values.push_back(static_cast<unsigned char>(byte));
    EXPECT_EQ(values, adafruitGamma8);
}

// A formula for C of a combination's arithmetic writes the combination's text, to the byte.
TEST(Formula, ForCOfACombinationsArithmeticWritesItsText) {
    // The fixed seed makes both runs of a pair draw the same numbers for a, without which their
    // texts could not be compared.
    const std::vector<std::string> sources = {
        "--seed", "7", "--a", "rnd:0,0,300,-50,50", "--b", "sine:0,719,300,0,63"};
    // Each row pairs a named combination with the formula that has to match it. In the row for
    // mix, 100 is the width of a's range, -50 to 50, and 63 that of b's, 0 to 63, so that formula
    // is tied to the ranges in sources.
    const struct Case {
        const char* combination;
        const char* formula;
    } cases[] = {
        {"a-b", "expr:a-b"},
        {"b-a", "expr:b-a"},
        {"a+b/2", "expr:(a+b)/2"},
        {"mix", "expr:a*b/((100 + 63)/2.3)"},
    };
    for (const Case& c : cases) {
        for (const char* form : {"float", "short"}) {
            std::vector<std::string> combined = sources;
            combined.insert(combined.end(), {"--c", c.combination, "--form", form});
            std::vector<std::string> formula = sources;
            formula.insert(formula.end(), {"--c", c.formula, "--form", form});
            const ProgramRun a = runTable(combined);
            const ProgramRun b = runTable(formula);
            // Without the combination's text there is nothing to compare with, so the test ends
            // here; a failing formula lets the other pairs still run.
            ASSERT_EQ(a.status, 0) << a.err;
            EXPECT_EQ(b.status, 0) << b.err;
            EXPECT_EQ(b.out, a.out) << c.formula << " " << form;
        }
    }
}

// The waves at 0, 90, 180 and 270 degrees of exact angles, 0 ... 8: the degree factor, a little
// short of pi / 180, leaves 180 degrees just before the saw's and the square's step.
TEST(Formula, TheWavesAreScaledAsSineIs) {
    const struct Case {
        const char* step;
        const char* text;
    } cases[] = {
        {"sine:0,360,4,0,8", "DC.B 4, 8, 4, 0\n"},     {"cosine:0,360,4,0,8", "DC.B 8, 4, 0, 4\n"},
        {"triangle:0,360,4,0,8", "DC.B 4, 8, 4, 0\n"}, {"saw:0,360,4,0,8", "DC.B 4, 6, 8, 2\n"},
        {"square:0,360,4,0,8", "DC.B 8, 8, 8, 0\n"},   {"square:45,405,4,0,8", "DC.B 8, 8, 0, 0\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runTable({"--precision", "single", "--a", c.step, "--c", "a",
                                         "--size", "byte", "--angles", "exact"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.text) << c.step;
    }
}

// Over frames of w values, value k is j = k mod w of frame f = k / w, of `frames` in all; the
// whole table is one frame without --frame-size, and C's formula sees the same frames.
TEST(Formula, KnowsTheFramesOfAWavetable) {
    const struct Case {
        std::vector<std::string> arguments;
        std::string text;
    } cases[] = {
        {{"--a", "expr:0,0,8,0,1:f*10 + j", "--frame-size", "4", "--c", "a"},
         "DC.B 0, 1, 2, 3, 10, 11, 12, 13\n"},
        {{"--a", "expr:0,0,6,0,1:w*10 + frames", "--frame-size", "2", "--c", "a"},
         "DC.B 23, 23, 23, 23, 23, 23\n"},
        {{"--a", "expr:0,0,3,0,1:w*10 + frames + f + j", "--c", "a"}, "DC.B 31, 32, 33\n"},
        {{"--a", "expr:0,0,4,0,1:k", "--frame-size", "2", "--c", "expr:a*10 + f"},
         "DC.B 0, 10, 21, 31\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runTable(with(c.arguments, {"--size", "byte"}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.text) << c.arguments[1];
    }
    const ProgramRun uneven =
        runTable({"--a", "expr:0,0,9,0,1:f", "--frame-size", "4", "--c", "a", "--size", "byte"});
    EXPECT_EQ(uneven.status, 2);
    EXPECT_EQ(uneven.out, "");
    EXPECT_EQ(uneven.err,
              "tarvenna-table: --frame-size 4: C's 9 values are no whole number of frames of "
              "that size\n");
}

// The remainder and the operators of whole numbers give what Python gives for the same text, at
// negative and large values; a value that is not whole, or a shift past 64 bits, is refused at
// its index.
TEST(Formula, OperatorsOfWholeNumbersAreThoseOfPython) {
    if (access("/usr/bin/python3", X_OK) != 0)
        GTEST_SKIP() << "python3 is not installed; scripts/install-deps installs it";
    const struct Case {
        const char* ours;
        const char* python;
    } cases[] = {
        {"(k - 40) % 7", "(k - 40) % 7"},
        {"(k - 40) % -7", "(k - 40) % -7"},
        {"mod(k - 40, -3.5)", "(k - 40) % -3.5"},
        {"(k - 40) * 12345678901 & 1099511627775", "(k - 40) * 12345678901 & 1099511627775"},
        {"(k - 40) * 987654321 | 255", "(k - 40) * 987654321 | 255"},
        {"xor((k - 40) * 1000003, 65535)", "((k - 40) * 1000003) ^ 65535"},
        {"(k - 40) << (k % 20)", "(k - 40) << (k % 20)"},
        {"(k - 40) * 1000000007 >> (k % 9)", "(k - 40) * 1000000007 >> (k % 9)"},
        {"8 | k & 3", "8 | k & 3"},
        {"1 + k << 2", "1 + k << 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ours);
        const ProgramRun run = runTable({"--a", std::string("expr:0,0,80,0,1:") + c.ours, "--c",
                                         "a", "--form", "double", "--format", "csv"});
        ASSERT_EQ(run.status, 0) << run.err;
        const ProgramRun python =
            runProgram({"/usr/bin/python3", "-c",
                        std::string("print('index,value'); [print(f'{k},{float(") + c.python +
                            ")!r}') for k in range(80)]"});
        ASSERT_EQ(python.status, 0) << python.err;
        // Numbers, not texts: Python writes 2.0 where the shortest text is 2, and its whole
        // numbers have no negative zero.
        std::istringstream ours(run.out);
        std::istringstream theirs(python.out);
        std::string line;
        std::string expected;
        while (std::getline(theirs, expected)) {
            ASSERT_TRUE(std::getline(ours, line));
            if (expected == "index,value") {
                EXPECT_EQ(line, expected);
                continue;
            }
            const std::size_t comma = expected.find(',');
            EXPECT_EQ(line.substr(0, comma), expected.substr(0, comma));
            EXPECT_EQ(std::stod(line.substr(comma + 1)), std::stod(expected.substr(comma + 1)))
                << line << " against " << expected;
        }
        EXPECT_FALSE(std::getline(ours, line));
    }
    const ProgramRun half =
        runTable({"--a", "expr:0,0,8,0,1:k/2 & 1", "--c", "a", "--size", "byte"});
    EXPECT_EQ(half.status, 2);
    EXPECT_EQ(half.err,
              "tarvenna-table: --a expr:0,0,8,0,1:k/2 & 1 (step 1 of 2): value at index 1: 0.5 "
              "& 1: & takes whole numbers of 64 bits\n");
    const ProgramRun beyond =
        runTable({"--a", "expr:0,0,8,0,1:2^62 << k", "--c", "a", "--size", "byte"});
    EXPECT_EQ(beyond.status, 2);
    EXPECT_EQ(beyond.err,
              "tarvenna-table: --a expr:0,0,8,0,1:2^62 << k (step 1 of 2): value at index 1: "
              "4.6116860184273879e+18 << 1: << leaves 64 bits\n");
}

// The program carries its formula parser: a copy of the program file alone, in a folder of its
// own, works a formula out.
TEST(Formula, TheProgramAloneWorksOutAFormula) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "tarvenna-formula-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string copy = folder + "/tarvenna-table";
    std::filesystem::copy_file(tableProgram, copy);

    const ProgramRun alone = runProgram({copy, "--a", "expr:0,0,4,0,255:k*10", "--c", "a", "--size",
                                         "byte", "--binary", "--endian", "little"});
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(alone.out, std::string({0, 10, 20, 30}));
    std::filesystem::remove_all(folder);
}

}  // namespace
