// 64tass works out the same formula over range() itself, with its own sin, round, floor, ceil
// and trunc; the bytes it assembles are the bytes of tarvenna-table's formula for C, rounded by
// the matching --round.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/RunProgram.h"
#include "output/WorkFolder.h"

namespace {

// In each row, formula and values must describe the same 256 numbers, since the two tools work
// them out separately. rounded must hold a capital X, which withValues replaces.
struct Case {
    const char* name;
    const char* formula;   // ours, over k
    const char* values;    // 64tass's, over range(256)
    const char* rounding;  // --round
    const char* rounded;   // 64tass's expression, with X for its values
    bool isSigned;
};

// One full cycle over k = 0 to 255: k = 64 gives 255 and k = 192 gives 1, so every value fits an
// unsigned byte.
const char* const wave = "128 + 127*sin(k*pi/128)";
const char* const waveValues = "128 + 127 * sin(range(256) * pi / 128)";
const char* const halves = "(k - 128)/2";
// The 2.0 makes the division a floating-point one, so odd differences keep their half.
const char* const halvesValues = "(range(256) - 128) / 2.0";

// The halves tell the roundings apart on negative numbers. k = 127 gives -0.5, which becomes -1 by
// away and floor, but 0 by half-up, ceil and trunc. The row with a bare X leaves the conversion to
// a byte to 64tass itself.
const Case cases[] = {
    {"wave rounded away from zero", wave, waveValues, "away", "round(X)", false},
    {"wave plus a half, floored", wave, waveValues, "half-up", "floor(X + 0.5)", false},
    {"wave floored", wave, waveValues, "floor", "floor(X)", false},
    {"wave truncated", wave, waveValues, "trunc", "trunc(X)", false},
    {"wave as the idiom leaves it", wave, waveValues, "floor", "X", false},
    {"halves rounded away from zero", halves, halvesValues, "away", "round(X)", true},
    {"halves plus a half, floored", halves, halvesValues, "half-up", "floor(X + 0.5)", true},
    {"halves floored", halves, halvesValues, "floor", "floor(X)", true},
    {"halves ceiled", halves, halvesValues, "ceil", "ceil(X)", true},
    {"halves truncated", halves, halvesValues, "trunc", "trunc(X)", true},
};

// Replaces the first X only; an expression without one makes replace throw std::out_of_range. The
// brackets keep the values one operand of whatever surrounds X.
std::string withValues(std::string expression, const std::string& values) {
    const std::size_t x = expression.find('X');
    return expression.replace(x, 1, "(" + values + ")");
}

TEST(FormulaCheck, SixtyFourTassWorksOutTheSameBytes) {
    if (!onPath("64tass"))
        GTEST_SKIP() << "64tass is not installed; scripts/install-deps installs it";
    const WorkFolder folder;
    ASSERT_FALSE(folder.path().empty());
    // With -Werror a warning fails the assembly, except the one for rounded floats, which the bare
    // X needs. --nostart leaves out the load address, so the file is just the table's bytes.
    const std::string command = "cd '" + folder.path().string() +
                                "' && 64tass -q -Wall -Wno-float-round -Werror --nostart -o "
                                "table.bin table.s >assembler.log 2>&1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The formula uses k alone; the sine in A is there to set the count of 256.
        const ProgramRun ours =
            runTable({"--a", "sine:0,0,256,0,1", "--c", std::string("expr:") + c.formula, "--size",
                      "byte", c.isSigned ? "--signed" : "--unsigned", "--round", c.rounding,
                      "--binary", "--endian", "little"});
        ASSERT_EQ(ours.status, 0) << ours.err;
        ASSERT_EQ(ours.out.size(), 256u);
        writeFile(folder.path() / "table.s", std::string(c.isSigned ? ".char " : ".byte ") +
                                                 withValues(c.rounded, c.values) + "\n");
        // All cases share one folder, so an old table.bin must not be left to stand in for this
        // case's output.
        fs::remove(folder.path() / "table.bin");
        ASSERT_EQ(std::system(command.c_str()), 0) << readFile(folder.path() / "assembler.log");
        EXPECT_TRUE(readFile(folder.path() / "table.bin") == ours.out);
    }
}

}  // namespace
