/*
 * Checks the program's plain text output, without --size, against exact strings: number forms,
 * directives, arithmetic between the sides, line breaks and empty step fields. Steps run in the
 * order of the arguments, and each side keeps its fields from one step to the next, so several
 * cases depend on what came before them. Most use a sine that never leaves its middle, which makes
 * the expected number half of min + max.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/RunProgram.h"

namespace {

struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string expected;  // all of standard output
};

// A sine from 0 to 0 degrees stays at the middle of its range: a table of known values.
const std::string middle = "sine:0,0,";

TEST(Text, IsTheWindowsTextWithOneLineFeedAtTheEnd) {
    // The fields after the angles are count, min and max. Limits 0 and 63 give 31.5, printed as 32
    // when rounded to even and as 31 with --form integer; 0 and 5 give 2.5 and so 2, 0 and 7 give
    // 3.5 and so 4. In the sum, A is taken at 0 and 45 degrees, 31.5 and about 53.77. Adding 3.5
    // gives 35 and 57, and b-a gives -28 and -50.
    const Case cases[] = {
        {"one value", {"--a", middle + "1,0,63", "--c", "a"}, "DC.B  32\n"},
        {"eight values end in the line feed of their line",
         {"--a", middle + "8,0,63", "--c", "a"},
         "DC.B  32,  32,  32,  32,  32,  32,  32,  32\n"},
        {"nine values",
         {"--a", middle + "9,0,63", "--c", "a"},
         "DC.B  32,  32,  32,  32,  32,  32,  32,  32\nDC.B  32\n"},
        {"a count of 10.5 writes ten",
         {"--a", middle + "10.5,0,63", "--c", "a"},
         "DC.B  32,  32,  32,  32,  32,  32,  32,  32\nDC.B  32,  32\n"},
        {"halves round to even", {"--a", middle + "2,0,5", "--c", "a"}, "DC.B  2,  2\n"},
        {"integer", {"--a", middle + "2,0,63", "--c", "a", "--form", "integer"}, "DC.B  31,  31\n"},
        {"float",
         {"--a", middle + "2,-63,0", "--c", "a", "--form", "float"},
         "DC.B -31.5, -31.5\n"},
        {"short", {"--a", middle + "2,0,63", "--c", "a", "--form", "short"}, "DC.B  31.5,  31.5\n"},
        {"rounded given",
         {"--a", middle + "2,0,7", "--c", "a", "--form", "rounded"},
         "DC.B  4,  4\n"},
        {"dcb, the window's second directive",
         {"--a", middle + "2,0,63", "--c", "a", "--directive", "dcb"},
         "dcb  32,  32\n"},
        {"a directive of its own, taken as written",
         {"--a", middle + "2,0,63", "--c", "a", "--directive", "\t.byte"},
         "\t.byte  32,  32\n"},
        {"an empty directive leaves its space",
         {"--a", middle + "2,0,63", "--c", "a", "--directive", ""},
         "  32,  32\n"},
        {"C as the last step left it",
         {"--a", middle + "2,0,63", "--b", middle + "2,0,7", "--c", "a", "--c", "b"},
         "DC.B  4,  4\n"},
        {"a sum",
         {"--a", "sine:0,90,2,0,63", "--b", middle + "2,0,7", "--c", "a+b"},
         "DC.B  35,  57\n"},
        {"b-a",
         {"--a", "sine:0,90,2,0,63", "--b", middle + "2,0,7", "--c", "b-a"},
         "DC.B -28, -50\n"},
        {"a transfer then a copy of the other side",
         {"--a", middle + "2,0,63", "--c", "a", "--to-b", "--c", "b"},
         "DC.B  32,  32\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runTable(c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.expected);
    }
}

// The worked example of the window: its default A copied into C.
TEST(Text, TheDefaultSineIsThirtyTwoLinesWithNoLineFeedAdded) {
    const ProgramRun run = runTable({"--a", "sine:0,359,256,0,63", "--c", "a"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(
        run.out.starts_with("DC.B  32,  32,  33,  34,  35,  35,  36,  37\n"
                            "DC.B  38,  38,  39,  40,  41,  41,  42,  43\n"));
    // 256 values at eight a line fill the last line exactly, the case in which an added line feed
    // would show as a 33rd.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 32);
    EXPECT_TRUE(run.out.ends_with("\n"));
    EXPECT_FALSE(run.out.ends_with("\n\n"));
}

// An empty text keeps the side's last value, as the window's empty field does, and a side
// starts from zeros.
TEST(Text, EmptyFieldTextsKeepTheLastValue) {
    // Nine values spill onto a second line, so the text shows that the count was kept as well as
    // the limits.
    const std::string nine = "DC.B  32,  32,  32,  32,  32,  32,  32,  32\nDC.B  32\n";
    // In the first case all five fields are empty, so the second step repeats the first. In the
    // second only the angles are empty: at zero degrees the sine stays at 31.5, just as if 0,0 had
    // been typed.
    const Case cases[] = {
        {"empty texts after a full step",
         {"--a", middle + "9,0,63", "--a", "sine:,,,,", "--c", "a"},
         nine},
        {"angles start at zero", {"--a", "sine:,,9,0,63", "--c", "a"}, nine},
        {"each side keeps its own",
         {"--b", middle + "1,0,7", "--a", middle + "9,0,63", "--c", "a"},
         nine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runTable(c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.expected);
    }
    // The count starts at zero too, so the first empty count is refused.
    const ProgramRun first = runTable({"--a", "sine:0,359,,0,63", "--c", "a"});
    // Only the count is empty here, and its starting zero is below the least count of 1. The
    // message quotes the step as typed and gives its place among both steps, --a and --c.
    EXPECT_EQ(first.status, 2);
    EXPECT_EQ(first.err,
              "tarvenna-table: --a sine:0,359,,0,63 (step 1 of 2): The # of Values is lower than "
              "1\n");
}

}  // namespace
