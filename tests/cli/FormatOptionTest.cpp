#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/RunProgram.h"

namespace {

// tarvenna-table built with the lines row in its table: sine:0,0,3,10,20 holds 15 three times.
TEST(FormatOption, PicksARowAddedToTheTableAlone) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        int status;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {"the values", {"--format", "lines"}, 0, "15\n15\n15\n", ""},
        {"whole numbers of a size", {"--format", "lines", "--size", "word"}, 0, "15\n15\n15\n", ""},
        {"the row's check",
         {"--format", "lines", "--label", "t"},
         2,
         "",
         "tarvenna-table: --format lines takes no --label\n"},
        {"a name outside the table",
         {"--format", "dots"},
         2,
         "",
         "tarvenna-table: --format dots: use text, bin, c, avr, cpp, rust, mem, memb, mif, coe, "
         "vhdl, vhdl93, ihex, srec, wav, npy, csv, list or lines\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{TARVENNA_TABLE_LINES, "--a", "sine:0,0,3,10,20", "--c", "a"};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        const ProgramRun run = runProgram(argv, {});
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
    }
}

TEST(FormatOption, TheProgramsOwnRowsAreTheTextTheBytesAndTheFormatsOfTheTable) {
    const ProgramRun text = runTable({"--a", "sine:0,0,2,10,20", "--c", "a", "--format", "text"});
    EXPECT_EQ(text.out, "DC.B  15,  15\n");
    const ProgramRun bytes = runTable({"--a", "sine:0,0,2,10,20", "--c", "a", "--size", "byte",
                                       "--format", "bin", "--preset", "motorola"});
    EXPECT_EQ(bytes.out, "\x0f\x0f") << bytes.err;
    const ProgramRun lines = runTable({"--a", "sine:0,0,2,10,20", "--c", "a", "--format", "lines"});
    EXPECT_EQ(lines.err,
              "tarvenna-table: --format lines: use text, bin, c, avr, cpp, rust, mem, memb, mif, "
              "coe, vhdl, vhdl93, ihex, srec, wav, npy, csv or list\n");
}

}  // namespace
