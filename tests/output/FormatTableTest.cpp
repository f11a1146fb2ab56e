#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/LinesFormat.h"
#include "output/Render.h"
#include "output/formats/TextFormat.h"

namespace {

// A format added to the table alone renders through the one pipeline, with and without a size,
// while the rows beside it write as before.
TEST(FormatTable, ARowAddedToTheTableRendersThroughThePipeline) {
    const std::vector<double> values{1.5, -2.0, 0.25, 2.5};
    struct Case {
        const char* name;
        const char* format;
        bool byte;
        const char* expected;
    };
    // As whole bytes, 1.5 and 2.5 both become 2 and 0.25 becomes 0.
    const Case cases[] = {
        {"lines, the values", "lines", false, "1.5\n-2\n0.25\n2.5\n"},
        {"lines, whole bytes rounded halves to even", "lines", true, "2\n-2\n0\n2\n"},
        {"the window's text beside it", "text", false, "DC.B  2, -2,  0,  2"},
    };
    for (const Case& c : cases) {
        OutputOptions options;
        options.format = c.format;
        // Without a size the lines format keeps the fractions; default size options are enough to
        // get whole numbers.
        if (c.byte)
            options.size = SizeOptions{};
        std::string out = "old";
        const Result r = renderTable(values, options, formatsWithLines(), out);
        EXPECT_TRUE(r.ok) << c.name << ": " << r.message;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(FormatTable, ANameOutsideTheTableOrARowsCheckRefusesAndLeavesTheOutput) {
    const std::vector<double> values{1.0};
    OutputOptions unknown;
    unknown.format = "lines";
    std::string out = "old";
    EXPECT_EQ(renderTable(values, unknown, out).message,
              "--format lines: use text, bin, c, avr, cpp, rust, mem, memb, mif, coe, vhdl, "
              "vhdl93, ihex, srec, wav, npy, csv or list");
    OutputOptions labelled;
    labelled.format = "lines";
    labelled.label = "table";
    EXPECT_EQ(renderTable(values, labelled, formatsWithLines(), out).message,
              "--format lines takes no --label");
    OutputOptions bytes;
    bytes.format = "bin";
    EXPECT_EQ(renderTable(values, bytes, out).message, "--format bin requires --size");
    EXPECT_EQ(out, "old");
}

}  // namespace
