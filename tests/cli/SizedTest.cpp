#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cli/OutputCases.h"
#include "cli/RunProgram.h"

namespace {

// Steps that leave C holding the whole number v, the middle of a min and a max that a single
// holds exactly.
std::vector<std::string> holding(std::int64_t v, std::int64_t half = 1) {
    // The sine at 0 degrees is the middle of its limits: v = 255 gives the limits 254 and 256, and
    // so 255. The caller must pick half so that a single holds both v - half and v + half.
    return {"--a", "sine:0,0,1," + std::to_string(v - half) + "," + std::to_string(v + half), "--c",
            "a"};
}

// Steps that leave C holding v, then v + offset. A single holds neither 2147483647 nor
// 4294967295, so C is A + B: A the multiple of 1024 nearest v and then that plus the offset (a
// sine at 270 and 450 degrees is its min, then its max; at 90 and 270 degrees its max, then its
// min), B the rest twice (a sine from 0 to 0 degrees stays at the middle of its min and max).
std::vector<std::string> holdingPair(std::int64_t v, std::int64_t offset) {
    // Integer division cuts towards zero, so each sign is rounded on its own side, with ties going
    // away from zero. For v = 2147483647, (v + 512) / 1024 is 2097152 and big is 2147483648, a
    // power of two that a single holds.
    const std::int64_t big = (v >= 0 ? (v + 512) / 1024 : -((512 - v) / 1024)) * 1024;
    // At most 512 either way, so B's limits, rest - 1 and rest + 1, are small whole numbers that a
    // single holds. For v = 2147483647 the rest is -1.
    const std::int64_t rest = v - big;
    // Both steps have two values, and the angle moves by the whole span divided by the count: 270
    // to 630 gives 270 and 450, and the end itself is not reached.
    const auto range = [](const char* angles, std::int64_t min, std::int64_t max) {
        return "sine:" + std::string(angles) + ",2," + std::to_string(min) + "," +
               std::to_string(max);
    };
    // The two angle pairs keep min below max for either sign of the offset. For v = 255 and offset
    // -64, big is 0 and rest is 255: A is 0 then -64, B is 255 twice, and C is 255 then 191.
    const std::string a =
        offset > 0 ? range("270,630", big, big + offset) : range("90,450", big + offset, big);
    return {"--a", a, "--b", range("0,0", rest - 1, rest + 1), "--c", "a+b"};
}

// A sine over 0, 90, 180 and 270 degrees: the middle, max, middle and min.
std::vector<std::string> quarters(const std::string& min, const std::string& max) {
    // The middle is half of min + max and need not be whole: "-1" and "200" give 99.5, which lets
    // callers test rounding as well.
    return {"--a", "sine:0,360,4," + min + "," + max, "--c", "a"};
}

// Both limits are inclusive. They are 64 bits wide because the test also needs the numbers one
// below and one above them, even for longs. The kind is worded as in the program's error message.
struct Range {
    const char* size;
    const char* directive;
    const char* signedness;
    std::int64_t lowest;
    std::int64_t highest;
    const char* kind;
};

const Range ranges[] = {
    {"byte", "DC.B", "--unsigned", 0, 255, "an unsigned byte"},
    {"byte", "DC.B", "--signed", -128, 127, "a signed byte"},
    {"word", "DC.W", "--unsigned", 0, 65535, "an unsigned word"},
    {"word", "DC.W", "--signed", -32768, 32767, "a signed word"},
    {"long", "DC.L", "--unsigned", 0, 4294967295, "an unsigned long"},
    {"long", "DC.L", "--signed", -2147483648, 2147483647, "a signed long"},
};

// Each end fits under every policy; one beyond it fails, wraps round to the other end (its low
// bits), or stays at the end. Each value is followed by one a quarter of the range inwards.
TEST(Sized, OverflowPoliciesAtTheEndsOfEachRange) {
    for (const Range& r : ranges) {
        struct Value {
            std::int64_t value;
            std::int64_t wrapped;
            std::int64_t saturated;
        };
        // In the first two rows all three numbers agree, as the value fits. In the last two the
        // wrapped number is the opposite end: for an unsigned byte, -1 becomes 255 and 256 becomes
        // 0.
        const Value values[] = {{r.lowest, r.lowest, r.lowest},
                                {r.highest, r.highest, r.highest},
                                {r.lowest - 1, r.highest, r.lowest},
                                {r.highest + 1, r.lowest, r.highest}};
        // The second value must lie inside the range under every policy, so that only index 0 can
        // fail. For unsigned bytes the quarter is 64, and the values 0, 255, -1 and 256 are
        // followed by 64, 191, 63 and 192.
        const std::int64_t quarter = (r.highest - r.lowest + 1) / 4;
        for (const Value& v : values) {
            const std::int64_t inwards = v.value > r.highest / 2 ? -quarter : quarter;
            // Ends in a bare --overflow, which each run below completes with its policy.
            const std::vector<std::string> sized =
                with(holdingPair(v.value, inwards), {"--size", r.size, r.signedness, "--overflow"});
            // Only the first number depends on the policy; the second is printed as it is.
            const auto line = [&](std::int64_t first) {
                return std::string(r.directive) + " " + std::to_string(first) + ", " +
                       std::to_string(v.value + inwards) + "\n";
            };
            SCOPED_TRACE(std::string(r.kind) + ", " + std::to_string(v.value));
            const ProgramRun failed = runTable(with(sized, {"error"}));
            const bool fits = v.value == v.wrapped;
            // A table with one value out of range is refused whole: status 2 and nothing on
            // standard output, although the value at index 1 fits.
            EXPECT_EQ(failed.status, fits ? 0 : 2);
            EXPECT_EQ(failed.out, fits ? line(v.value) : "");
            EXPECT_EQ(failed.err, fits ? ""
                                       : "tarvenna-table: --size " + std::string(r.size) +
                                             ": value " + std::to_string(v.value) +
                                             " at index 0 does not fit " + r.kind + "\n");
            EXPECT_EQ(runTable(with(sized, {"wrap"})).out, line(v.wrapped));
            EXPECT_EQ(runTable(with(sized, {"saturate"})).out, line(v.saturated));
        }
    }
}

TEST(Sized, ATableWithANumberBelowZeroIsSignedUnlessTold) {
    const OutputCase cases[] = {
        {"a number below zero", with(holding(-1), {"--size", "byte"}), "DC.B -1\n"},
        {"none below zero reaches 255", with(holding(255), {"--size", "byte"}), "DC.B 255\n"},
        {"halves to even: -0.5 is 0, so unsigned",
         {"--a", "sine:0,0,1,-1.5,0.5", "--c", "a", "--size", "byte", "--hex"},
         "DC.B $00\n"},
        {"unsigned, wrapped",
         with(quarters("-1", "3"), {"--size", "byte", "--unsigned", "--overflow", "wrap"}),
         "DC.B 1, 3, 1, 255\n"},
        {"the largest whole number not above each value, with --form integer",
         with(quarters("-1", "2"), {"--size", "word", "--form", "integer"}), "DC.W 0, 2, 0, -1\n"},
    };
    expectOutputs(cases);

    // 99.5, 200, 99.5 and -1: signed, so 200 at index 1 does not fit.
    const ProgramRun run = runTable(with(quarters("-1", "200"), {"--size", "byte"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "tarvenna-table: --size byte: value 200 at index 1 does not fit a signed byte\n");
}

// -1, 126, -1 and -128: the two's complement of the size, every digit written.
TEST(Sized, HexIsTheTwosComplementPaddedToTheSize) {
    const std::vector<std::string> negative = quarters("-128", "126");
    const std::vector<std::string> unsignedBytes = quarters("0", "255");  // 128, 255, 128, 0
    const OutputCase cases[] = {
        {"byte", with(negative, {"--size", "byte", "--hex"}), "DC.B $FF, $7E, $FF, $80\n"},
        {"word", with(negative, {"--size", "word", "--hex"}), "DC.W $FFFF, $007E, $FFFF, $FF80\n"},
        {"long", with(negative, {"--size", "long", "--hex"}),
         "DC.L $FFFFFFFF, $0000007E, $FFFFFFFF, $FFFFFF80\n"},
        {"0x", with(negative, {"--size", "word", "--hex", "--hex-style", "0x"}),
         "DC.W 0xFFFF, 0x007E, 0xFFFF, 0xFF80\n"},
        {"h, a 0 before a letter",
         with(unsignedBytes, {"--size", "byte", "--hex", "--hex-style", "h"}),
         "DC.B 80h, 0FFh, 80h, 00h\n"},
        {"the preset's style", with(negative, {"--size", "byte", "--hex", "--preset", "nasm"}),
         "\tdb 0xFF, 0x7E, 0xFF, 0x80\n"},
        {"the preset's h style", with(negative, {"--size", "word", "--hex", "--preset", "z80"}),
         "\tdefw 0FFFFh, 007Eh, 0FFFFh, 0FF80h\n"},
        {"a style over the preset's",
         with(negative, {"--size", "byte", "--hex", "--preset", "motorola", "--hex-style", "h"}),
         "\tdc.b 0FFh,7Eh,0FFh,80h\n"},
        {"decimal two's complement where the preset takes no negative number",
         with(negative, {"--size", "byte", "--preset", "ca65"}), "\t.byte 255, 126, 255, 128\n"},
        {"the preset's signed directive", with(negative, {"--size", "byte", "--preset", "64tass"}),
         "\t.char -1, 126, -1, -128\n"},
    };
    expectOutputs(cases);
}

TEST(Sized, ValuesPerLine) {
    const std::vector<std::string> four = with(quarters("0", "4"), {"--size", "byte"});  // 2 4 2 0
    const OutputCase cases[] = {
        {"one a line", with(four, {"--per-line", "1"}), "DC.B 2\nDC.B 4\nDC.B 2\nDC.B 0\n"},
        {"a count that is a multiple ends with one line feed", with(four, {"--per-line", "2"}),
         "DC.B 2, 4\nDC.B 2, 0\n"},
        {"a short last line", with(four, {"--per-line", "3"}), "DC.B 2, 4, 2\nDC.B 0\n"},
        {"the most", with(four, {"--per-line", "1024"}), "DC.B 2, 4, 2, 0\n"},
        {"nine at the default eight",
         with({"--a", "sine:0,0,9,0,4", "--c", "a"}, {"--size", "byte"}),
         "DC.B 2, 2, 2, 2, 2, 2, 2, 2\nDC.B 2\n"},
    };
    expectOutputs(cases);
}

TEST(Sized, LabelsIndentsAndDirectives) {
    const std::vector<std::string> two = {"--a", "sine:0,0,2,0,4", "--c", "a"};  // 2, 2
    const OutputCase cases[] = {
        {"a label in the window's syntax", with(two, {"--size", "byte", "--label", "sintab"}),
         "sintab\nDC.B 2, 2\n"},
        {"a label in the preset's syntax",
         with(two, {"--size", "byte", "--preset", "gas", "--label", "sin_tab2"}),
         "sin_tab2:\n\t.byte 2, 2\n"},
        {"the directive of the size", with(two, {"--size", "long"}), "DC.L 2, 2\n"},
        {"a directive of its own over the size's",
         with(two, {"--size", "word", "--directive", "dc.w"}), "dc.w 2, 2\n"},
        {"a directive over the preset's, even where it has none",
         with(two, {"--size", "long", "--preset", "z80", "--directive", "dd"}), "\tdd 2, 2\n"},
        {"an indent", with(two, {"--size", "byte", "--indent", "  "}), "  DC.B 2, 2\n"},
        {"an indent over the preset's",
         with(two, {"--size", "byte", "--preset", "acme", "--indent", ""}), "!8 2, 2\n"},
        {"the window's text with a label and an indent",
         with(two, {"--label", "sintab", "--indent", "\t"}), "sintab\n\tDC.B  2,  2\n"},
        {"the window's text in another directive, indented",
         with(two, {"--directive", "dc.w", "--indent", " "}), " dc.w  2,  2\n"},
    };
    expectOutputs(cases);
}

TEST(Sized, BinaryInEitherByteOrder) {
    const std::vector<std::string> long01020304 = with(holding(0x01020304, 2), {"--size", "long"});
    const std::vector<std::string> word0102 = with(holding(0x0102), {"--size", "word"});
    const OutputCase cases[] = {
        {"long, big", with(long01020304, {"--binary", "--endian", "big"}),
         std::string("\x01\x02\x03\x04", 4)},
        {"long, little", with(long01020304, {"--binary", "--endian", "little"}),
         std::string("\x04\x03\x02\x01", 4)},
        {"word, big", with(word0102, {"--binary", "--endian", "big"}), std::string("\x01\x02", 2)},
        {"word, little", with(word0102, {"--binary", "--endian", "little"}),
         std::string("\x02\x01", 2)},
        {"the preset's big", with(word0102, {"--binary", "--preset", "motorola"}),
         std::string("\x01\x02", 2)},
        {"the preset's little", with(word0102, {"--binary", "--preset", "z80"}),
         std::string("\x02\x01", 2)},
        {"an order over the preset's",
         with(word0102, {"--binary", "--preset", "motorola", "--endian", "little"}),
         std::string("\x02\x01", 2)},
        {"signed words, two's complement",
         with(quarters("-128", "126"), {"--size", "word", "--binary", "--endian", "big"}),
         std::string("\xFF\xFF\x00\x7E\xFF\xFF\xFF\x80", 8)},
        {"bytes have no order",
         with(quarters("0", "255"), {"--size", "byte", "--binary", "--endian", "little"}),
         std::string("\x80\xFF\x80\x00", 4)},
    };
    expectOutputs(cases);
}

// A misfit at either end of a table of several ranges is named by its index, rounded as asked:
// 256.5 passes 255 and -129.5 passes -128 however it is rounded, and 128.5 passes 127.
TEST(Sized, AMisfitIsNamedByItsFirstIndexAtEitherEndForEveryRounding) {
    const struct Rounded {
        const char* rounding;
        const char* above;        // 256.5 as an unsigned byte
        const char* below;        // -129.5 as a signed one
        const char* signedAbove;  // 128.5 as a signed one
    } roundings[] = {
        {"even", "256", "-130", "128"},    {"away", "257", "-130", "129"},
        {"half-up", "257", "-129", "129"}, {"floor", "256", "-130", "128"},
        {"ceil", "257", "-129", "129"},    {"trunc", "256", "-129", "128"},
    };
    for (const Rounded& r : roundings) {
        SCOPED_TRACE(r.rounding);
        for (const char* at : {"0", "n-1"}) {
            const std::string index = std::string(at) == "0" ? "0" : "200002";
            const struct Case {
                std::string value;
                std::vector<std::string> sign;
                std::string message;
            } cases[] = {
                {"256.5",
                 {},
                 std::string("value ") + r.above + " at index " + index +
                     " does not fit an unsigned byte"},
                {"-129.5",
                 {"--signed"},
                 std::string("value ") + r.below + " at index " + index +
                     " does not fit a signed byte"},
                {"128.5",
                 {"--signed"},
                 std::string("value ") + r.signedAbove + " at index " + index +
                     " does not fit a signed byte"},
            };
            for (const Case& c : cases) {
                const ProgramRun run = runTable(
                    with({"--a",
                          "expr:0,0,200003,0,1:k == " + std::string(at) + " ? " + c.value + " : 0",
                          "--c", "a", "--size", "byte", "--round", r.rounding, "--binary",
                          "--endian", "little"},
                         c.sign));
                EXPECT_EQ(run.status, 2);
                EXPECT_EQ(run.out, "");
                EXPECT_EQ(run.err, "tarvenna-table: --size byte: " + c.message + "\n");
            }
        }
    }
}

}  // namespace
