#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "cli/PublishedSineTables.h"
#include "cli/RunProgram.h"

namespace {

// The whole numbers of raw little-endian bytes, each of sizeof(T) bytes.
template <typename T>
std::vector<T> littleEndian(const std::string& bytes) {
    std::vector<T> values;
    for (std::size_t at = 0; at + sizeof(T) <= bytes.size(); at += sizeof(T)) {
        std::uint64_t bits = 0;
        for (std::size_t i = sizeof(T); i-- > 0;)
            bits = bits << 8 | static_cast<unsigned char>(bytes[at + i]);
        values.push_back(static_cast<T>(bits));
    }
    return values;
}

// Table A copied into C as raw little-endian whole numbers.
std::string rawBytes(std::vector<std::string> arguments) {
    const ProgramRun run = runTable(with(std::move(arguments), {"--binary", "--endian", "little"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run.out;
}

// The data of a version 1, 2 or 3 .npy file: what follows the magic, the version, the length of
// the header and the header. Empty if the file is not one.
std::string npyData(const std::string& file) {
    if (file.size() < 10 || file.compare(0, 6, "\x93NUMPY") != 0)
        return {};
    const bool shortLength = file[6] == 1;
    const std::size_t lengthBytes = shortLength ? 2 : 4;
    std::size_t length = 0;
    for (std::size_t i = lengthBytes; i-- > 0;)
        length = length << 8 | static_cast<unsigned char>(file[8 + i]);
    const std::size_t start = 8 + lengthBytes + length;
    return start <= file.size() ? file.substr(start) : std::string();
}

// C's doubles as a .npy file's bytes.
std::string npyOf(const std::vector<std::string>& arguments) {
    const ProgramRun run = runTable(with(arguments, {"--format", "npy", "--form", "double"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.find("'descr': '<f8'") != std::string::npos) << run.out.substr(0, 128);
    return run.out;
}

std::vector<double> doubles(const std::string& npy) {
    const std::vector<std::uint64_t> bits = littleEndian<std::uint64_t>(npyData(npy));
    std::vector<double> values;
    for (const std::uint64_t b : bits)
        values.push_back(std::bit_cast<double>(b));
    return values;
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n') + 1);
}

// The --header line from the program's name on, as a POSIX shell command that finds
// tarvenna-table on the PATH.
ProgramRun runHeader(const std::string& header) {
    std::string command = header.substr(header.find("tarvenna-table "));
    command.pop_back();
    RunSetup shell;
    shell.environment = {"PATH=" + tableFolder().string() + ":/usr/bin:/bin", "LC_ALL=C"};
    return runProgram({"/bin/sh", "-c", command}, shell);
}

const std::vector<std::string> saturatedSigned = {"--signed", "--round", "away", "--overflow",
                                                  "saturate"};

// ARM's tables round half away from zero and hold the top at the largest number, so the formula
// of their definition and the sine step whose max is 2^31 (or 2^15) both make them.
TEST(Precision, MakesTheCmsisSineTables) {
    const struct Case {
        const char* name;
        std::string step;
    } q31[] = {
        {"the formula", "expr:0,0,513,-1,1:sin(2*pi*k/512)*2^31"},
        {"the sine step", "sine:0,360,513,-2147483648,2147483648"},
    };
    for (const Case& c : q31) {
        SCOPED_TRACE(c.name);
        const std::vector<std::int32_t> longs = littleEndian<std::int32_t>(rawBytes(with(
            {"--end", "included", "--a", c.step, "--c", "a", "--size", "long"}, saturatedSigned)));
        EXPECT_EQ(longs, std::vector<std::int32_t>(cmsisSineQ31.begin(), cmsisSineQ31.end()));
    }
    const Case q15[] = {
        {"the formula", "expr:0,0,513,-1,1:sin(2*pi*k/512)*2^15"},
        {"the sine step", "sine:0,360,513,-32768,32768"},
    };
    for (const Case& c : q15) {
        SCOPED_TRACE(c.name);
        const std::vector<std::int16_t> words = littleEndian<std::int16_t>(rawBytes(with(
            {"--end", "included", "--a", c.step, "--c", "a", "--size", "word"}, saturatedSigned)));
        EXPECT_EQ(words, std::vector<std::int16_t>(cmsisSineQ15.begin(), cmsisSineQ15.end()));
    }
}

// Over one period the sine in double is the library's sine of 2 pi k / N, rounded, at every k of
// the longest tables too, where angles accumulated in single would have drifted by degrees.
TEST(Precision, WordSinesAreTheRoundedSineOfEveryAngle) {
    for (const int count : {1024, 4096, 65536, 1048576}) {
        SCOPED_TRACE(count);
        const std::vector<std::int16_t> words = littleEndian<std::int16_t>(
            rawBytes({"--a", "sine:0,360," + std::to_string(count) + ",-32767,32767", "--c", "a",
                      "--size", "word", "--signed"}));
        ASSERT_EQ(words.size(), static_cast<std::size_t>(count));
        int wrong = 0;
        for (int k = 0; k < count; ++k) {
            const double expected = std::round(32767 * std::sin(2 * std::numbers::pi * k / count));
            if (words[k] != expected && ++wrong <= 5)
                ADD_FAILURE() << "k = " << k << ": " << words[k] << ", not " << expected;
        }
        EXPECT_EQ(wrong, 0);
    }
}

// 2^24 + 1 is the first whole number a single does not hold; a double holds it, through a sum
// and through the transfers, and a sine whose top is the largest signed long reaches it.
TEST(Precision, WholeNumbersBeyondASingle) {
    const std::string above = "expr:0,0,4,0,1:16777217 + k";
    const std::string counting = "expr:0,0,4,0,1:k";
    const struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::string text;
    } cases[] = {
        {"A", {"--a", above, "--c", "a"}, "DC.L 16777217, 16777218, 16777219, 16777220\n"},
        {"A+B",
         {"--a", above, "--b", counting, "--c", "a+b"},
         "DC.L 16777217, 16777219, 16777221, 16777223\n"},
        {"C to B and back",
         {"--a", above, "--c", "a", "--to-b", "--c", "b"},
         "DC.L 16777217, 16777218, 16777219, 16777220\n"},
        {"a sum to A and back",
         {"--a", above, "--b", counting, "--c", "a+b", "--to-a", "--b", counting, "--c", "a"},
         "DC.L 16777217, 16777219, 16777221, 16777223\n"},
        // In single 2^24 + 1 and + 3 lie halfway between singles and go to the even one.
        {"in single",
         {"--precision", "single", "--a", above, "--c", "a"},
         "DC.L 16777216, 16777218, 16777220, 16777220\n"},
        {"the largest signed long at 90 degrees",
         {"--a", "expr:0,360,4,0,1:2147483647*sin(r)", "--c", "a", "--signed"},
         "DC.L 0, 2147483647, 0, -2147483647\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runTable(with(c.steps, {"--size", "long"}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.text);
    }
}

// A formula's doubles reach NumPy's file bit for bit and C's array as literals that read back
// as exactly them.
TEST(Precision, AFormulasDoublesAreWrittenExactly) {
    const std::vector<std::string> tenths = {"--a", "expr:0,0,8,0,1:0.1*k", "--c", "a"};
    std::vector<double> expected;
    std::string expectedBytes;
    for (int k = 0; k < 8; ++k) {
        expected.push_back(0.1 * k);
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(expected.back());
        for (int i = 0; i < 8; ++i)
            expectedBytes.push_back(static_cast<char>(bits >> (8 * i)));
    }

    const std::string npy = npyOf(tenths);
    EXPECT_TRUE(npy.find("'shape': (8,)") != std::string::npos) << npy.substr(0, 128);
    EXPECT_EQ(npyData(npy), expectedBytes);

    const ProgramRun c = runTable(with(tenths, {"--preset", "c", "--form", "double"}));
    ASSERT_EQ(c.status, 0) << c.err;
    const std::size_t open = c.out.find("= {");
    const std::size_t close = c.out.find("};");
    ASSERT_NE(open, std::string::npos) << c.out;
    ASSERT_NE(close, std::string::npos) << c.out;
    const std::string list = c.out.substr(open + 3, close - open - 3);
    std::vector<double> read;
    for (const char* at = list.c_str();;) {
        while (*at == ' ' || *at == '\n' || *at == ',')
            ++at;
        if (*at == '\0')
            break;
        char* end = nullptr;
        read.push_back(std::strtod(at, &end));
        ASSERT_NE(end, at) << list;
        at = end;
    }
    EXPECT_EQ(read, expected) << c.out;
}

// A named wave is the formula mid + range/2 x its function of r, to the bit, whatever its start,
// length and end.
TEST(Precision, EachNamedWaveIsItsFormula) {
    const struct Wave {
        const char* name;
        const char* function;
    } waves[] = {{"sine", "sin"},
                 {"cosine", "cos"},
                 {"triangle", "tri"},
                 {"saw", "saw"},
                 {"square", "square"}};
    for (const Wave& w : waves) {
        for (const char* angles : {"0,360", "30,390", "-90,270"}) {
            for (const char* count : {"16", "1024"}) {
                for (const char* end : {"excluded", "included"}) {
                    const std::string fields = std::string(angles) + "," + count + ",-5,3";
                    SCOPED_TRACE(std::string(w.name) + ":" + fields + ", end " + end);
                    const std::string wave = npyOf(
                        {"--end", end, "--a", std::string(w.name) + ":" + fields, "--c", "a"});
                    const std::string formula = npyOf(
                        {"--end", end, "--a",
                         "expr:" + fields + ":mid + range/2*" + w.function + "(r)", "--c", "a"});
                    EXPECT_EQ(npyData(wave).size(), std::stoul(count) * sizeof(double));
                    EXPECT_EQ(npyData(wave), npyData(formula));
                }
            }
        }
    }
}

// Sixteen values of a period, 22.5 degrees apart: the square is 1 up to half the period and -1
// from it; the saw, 2 frac(k/16 + 1/2) - 1, rises by 1/8 from 0, is -1 at half the period and
// rises again; the triangle, 1 - 4 |frac(k/16 + 1/4) - 1/2|, rises by 1/4 to 1 at a quarter and
// falls to -1 at three quarters. The waves in eighths are whole numbers.
TEST(Precision, TheWavesAtTheirCorners) {
    std::vector<double> square(16, 1.0);
    std::fill(square.begin() + 8, square.end(), -1.0);
    EXPECT_EQ(doubles(npyOf({"--a", "square:0,360,16,-1,1", "--c", "a"})), square);

    const struct Case {
        const char* step;
        std::vector<int> eighths;
    } cases[] = {
        {"square:0,360,16,-8,8", {8, 8, 8, 8, 8, 8, 8, 8, -8, -8, -8, -8, -8, -8, -8, -8}},
        {"saw:0,360,16,-8,8", {0, 1, 2, 3, 4, 5, 6, 7, -8, -7, -6, -5, -4, -3, -2, -1}},
        {"triangle:0,360,16,-8,8", {0, 2, 4, 6, 8, 6, 4, 2, 0, -2, -4, -6, -8, -6, -4, -2}},
        // Half a period on, at 180 ... 517.5 degrees.
        {"saw:180,540,16,-8,8", {-8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const std::vector<std::int8_t> bytes = littleEndian<std::int8_t>(
            rawBytes({"--a", c.step, "--c", "a", "--size", "byte", "--signed"}));
        EXPECT_EQ(std::vector<int>(bytes.begin(), bytes.end()), c.eighths);
    }
}

// The sine of words from 0 to 65535 at 0 ... 90 degrees in 64 steps: the middle, 32767.5, is
// 32768 by halves to even, 45 degrees is 32767.5 (1 + 0.7071068) = 55937.6, and 90 degrees the
// top.
TEST(Precision, TheEndOfTheAngles) {
    const std::vector<std::uint16_t> quarter =
        littleEndian<std::uint16_t>(rawBytes({"--end", "included", "--a", "sine:0,90,65,0,65535",
                                              "--c", "a", "--size", "word", "--unsigned"}));
    ASSERT_EQ(quarter.size(), 65u);
    EXPECT_EQ(quarter[0], 32768);
    EXPECT_EQ(quarter[32], 55938);
    EXPECT_EQ(quarter[64], 65535);

    // A sine of bytes from 0 to 8: 4 in the middle, 8 at 90 degrees, 6 at 30.
    const struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::string text;
    } cases[] = {
        {"excluded by default", {"--a", "sine:0,360,4,0,8"}, "DC.B 4, 8, 4, 0\n"},
        {"excluded", {"--end", "excluded", "--a", "sine:0,360,4,0,8"}, "DC.B 4, 8, 4, 0\n"},
        {"included", {"--end", "included", "--a", "sine:0,360,5,0,8"}, "DC.B 4, 8, 4, 0, 4\n"},
        {"included, a step of 90",
         {"--end", "included", "--a", "sine:0,270,4,0,8"},
         "DC.B 4, 8, 4, 0\n"},
        {"one value is at the start",
         {"--end", "included", "--a", "sine:30,360,1,0,8"},
         "DC.B 6\n"},
        {"one value of a formula is at the start",
         {"--end", "included", "--a", "expr:90,360,1,0,8:mid + range/2*sin(r)"},
         "DC.B 8\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runTable(with(c.steps, {"--c", "a", "--size", "byte"}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.text);
    }
}

// The window's text stays the window's; --size and --format work in double unless told; the
// --header line says which, so that it remakes the same bytes.
TEST(Precision, SingleKeepsTheWindowsBytes) {
    const std::vector<std::string> window = {"--a", "sine:0,359,256,0,63", "--c", "a"};
    const ProgramRun plain = runTable(window);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(runTable(with({"--precision", "single"}, window)).out, plain.out);

    // 0 ... 360 degrees over 2^20 values, a million times the sine, as longs: the angles
    // accumulated in single end at 354.844 degrees, a sine of -0.089866; the last exact angle is
    // 360 / 2^20 short of 360, a sine of -0.0000060.
    const std::vector<std::string> sweep = {
        "--a", "sine:0,360,1048576,-1000000,1000000", "--c", "a", "--size", "long"};
    const std::vector<std::int32_t> exact = littleEndian<std::int32_t>(rawBytes(sweep));
    const std::vector<std::int32_t> single =
        littleEndian<std::int32_t>(rawBytes(with({"--precision", "single"}, sweep)));
    ASSERT_EQ(exact.size(), 1048576u);
    ASSERT_EQ(single.size(), 1048576u);
    EXPECT_EQ(exact.back(), -6);
    EXPECT_EQ(single.back(), -89866);

    const struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* precision;
    } cases[] = {
        {"the window's text", {}, "--precision single"},
        {"the window's text in double", {"--precision", "double"}, "--precision double"},
        {"the window's float form", {"--form", "float"}, "--precision single"},
        {"words", {"--size", "word"}, "--precision double"},
        {"words in single", {"--size", "word", "--precision", "single"}, "--precision single"},
        {"a C array of doubles", {"--preset", "c", "--form", "double"}, "--precision double"},
        {"a memory-init file", {"--size", "byte", "--format", "mif"}, "--precision double"},
    };
    // In 1000 values the single's arithmetic rounds some whole numbers otherwise.
    const std::vector<std::string> table = {"--a", "sine:0,360,1000,0,255", "--c", "a", "--header"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun made = runTable(with(table, c.arguments));
        ASSERT_EQ(made.status, 0) << made.err;
        const std::string header = firstLine(made.out);
        EXPECT_NE(header.find(std::string(" ") + c.precision + " "), std::string::npos) << header;
        const ProgramRun again = runHeader(header);
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, made.out);
    }
    const ProgramRun single1000 = runTable(with(table, {"--precision", "single"}));
    const ProgramRun double1000 = runTable(with(table, {"--precision", "double"}));
    EXPECT_NE(single1000.out.substr(single1000.out.find('\n')),
              double1000.out.substr(double1000.out.find('\n')));
}

// The random steps draw whole numbers, the same from a seed in either precision.
TEST(Precision, RandomStepsDrawTheSameNumbersInEither) {
    const std::vector<std::vector<std::string>> draws = {
        {"--a", "rnd:0,0,64,-8,9", "--c", "a"},
        {"--a", "true-rnd:0,0,16,-8,9", "--c", "a"},
        {"--a", "shuffle:0,0,64,-40,40", "--c", "a"},
        {"--a", "rnd:0,0,64,-8,9", "--b", "true-rnd:0,0,64,0,100", "--c", "a+b"},
    };
    for (const std::vector<std::string>& steps : draws) {
        SCOPED_TRACE(steps[1]);
        const std::vector<std::string> seeded = with({"--seed", "7"}, steps);
        const std::string sized = rawBytes(with(seeded, {"--size", "byte", "--signed"}));
        EXPECT_FALSE(sized.empty());
        EXPECT_EQ(rawBytes(with(seeded, {"--size", "byte", "--signed", "--precision", "single"})),
                  sized);
        const ProgramRun window = runTable(seeded);
        EXPECT_EQ(window.status, 0) << window.err;
        EXPECT_EQ(runTable(with(seeded, {"--precision", "double"})).out, window.out);
        // Whole numbers, each the one of the sized table.
        const std::vector<double> drawn = doubles(npyOf(seeded));
        ASSERT_EQ(drawn.size(), sized.size());
        for (std::size_t k = 0; k < drawn.size(); ++k)
            EXPECT_EQ(drawn[k], static_cast<std::int8_t>(sized[k])) << "k = " << k;
    }
}

}  // namespace
