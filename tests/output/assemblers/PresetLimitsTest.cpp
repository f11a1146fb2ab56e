// What a preset's assembler cannot read is refused: lines longer than dasm takes, hex styles an
// assembler reads as names. The longest line dasm is allowed still assembles.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/RunProgram.h"
#include "output/WorkFolder.h"

namespace {

// Lengths leave out the newline. A last line without one still counts, because min turns npos into
// the text's size; an empty text gives 0.
std::size_t longestLine(const std::string& text) {
    std::size_t longest = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}

// table holds only the arguments that choose the numbers and their style, so that the test can
// build the text, binary and refused runs from it.
struct LineCase {
    const char* name;
    std::vector<std::string> table;  // every number as wide as the size allows
    const char* longestPerLine;      // the most numbers a line dasm takes
    const char* tooMany;
    const char* refusal;
};

const LineCase lineCases[] = {
    {"signed_decimal_bytes",
     {"--a", "rnd:0,0,168,-128,-127", "--c", "a", "--size", "byte", "--signed"},
     "84",
     "85",
     "tarvenna-table: --preset dasm: dasm reads lines of at most 512 characters, and 85 numbers "
     "a line may take 514: use --per-line 84 or fewer\n"},
    {"hex_words",
     {"--a", "rnd:0,0,144,0,65536", "--c", "a", "--size", "word", "--hex"},
     "72",
     "100",
     "tarvenna-table: --preset dasm: dasm reads lines of at most 512 characters, and 100 numbers "
     "a line may take 704: use --per-line 72 or fewer\n"},
};

TEST(PresetLimits, DasmAssemblesItsLongestLinesAndRefusesLongerOnes) {
    // The shell's command -v exits with a nonzero status when dasm is not on the PATH.
    if (::system("command -v dasm >/dev/null") != 0)
        GTEST_SKIP() << "dasm is not installed; scripts/install-deps installs it";
    const WorkFolder work;
    ASSERT_FALSE(work.path().empty());
    const fs::path& folder = work.path();
    for (const LineCase& c : lineCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = c.table;
        // --per-line comes last and without its value, so that each run can append its own number
        // to a copy.
        arguments.insert(arguments.end(), {"--seed", "1", "--preset", "dasm", "--per-line"});
        std::vector<std::string> longest = arguments;
        longest.push_back(c.longestPerLine);
        const ProgramRun text = runTable(longest);
        ASSERT_EQ(text.status, 0) << text.err;
        // Both cases reach the same length, which shows that the lines really come close to the
        // limit and were not wrapped earlier.
        EXPECT_EQ(longestLine(text.out), 508u);
        // Starts again from the table's own arguments, because --per-line and --hex shape text and
        // this run writes raw bytes. The seed must equal the text run's, or the random numbers
        // would differ.
        std::vector<std::string> raw = c.table;
        std::erase(raw, "--hex");
        raw.insert(raw.end(), {"--seed", "1", "--preset", "dasm", "--binary"});
        const ProgramRun bytes = runTable(raw);
        ASSERT_EQ(bytes.status, 0) << bytes.err;

        // dasm needs a processor and an origin before the data, and the table's text is put after
        // them. -f3 below writes raw output without a header, so the file can be compared byte for
        // byte.
        writeFile(folder / "table.asm", "\tprocessor 6502\n\torg 0\n" + text.out);
        const std::string command =
            "cd '" + folder.string() + "' && dasm table.asm -f3 -otable.bin >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_TRUE(readFile(folder / "table.bin") == bytes.out);

        // One run over the limit must fail as a whole: status 2, the exact message with the
        // largest number allowed, and nothing on standard output.
        arguments.push_back(c.tooMany);
        const ProgramRun refused = runTable(arguments);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, c.refusal);
        EXPECT_EQ(refused.out, "");
    }
}

// A row pairs a preset with a --hex-style word. The refusal is written without the program's name,
// which the test puts in front.
struct HexCase {
    const char* preset;
    const char* style;
    const char* refusal;  // empty where the assembler reads the style
};

// Each assembler was asked to read $A5, 0xA5 and 0A5h as one byte.
const HexCase hexCases[] = {
    {"gas", "dollar", "--hex-style dollar: gas reads 0x only"},
    {"gas", "h", "--hex-style h: gas reads 0x only"},
    {"gas", "0x", ""},
    {"nasm", "dollar", "--hex-style dollar: nasm reads 0x or h"},
    {"64tass", "0x", "--hex-style 0x: 64tass reads dollar only"},
    {"ca65", "0x", "--hex-style 0x: ca65 reads dollar or h"},
    {"ca65", "h", ""},
    {"motorola", "0x", "--hex-style 0x: motorola reads dollar or h"},
    {"dasm", "h", "--hex-style h: dasm reads dollar or 0x"},
    {"acme", "h", "--hex-style h: acme reads dollar or 0x"},
    {"z80", "dollar", ""},
};

TEST(PresetLimits, AHexStyleThePresetsAssemblerDoesNotReadIsRefused) {
    for (const HexCase& c : hexCases) {
        SCOPED_TRACE(std::string(c.preset) + " " + c.style);
        const ProgramRun run = runTable({"--a", "sine:0,360,16,0,255", "--c", "a", "--size", "byte",
                                         "--preset", c.preset, "--hex", "--hex-style", c.style});
        // An accepted style is checked by its exit status alone; the text is not assembled here.
        if (*c.refusal == '\0') {
            EXPECT_EQ(run.status, 0) << run.err;
        } else {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err, "tarvenna-table: " + std::string(c.refusal) + "\n");
        }
    }
}

}  // namespace
