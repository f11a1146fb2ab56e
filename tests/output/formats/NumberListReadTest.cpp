// CSV read back by Python's csv module, and the plain list by awk and paste, against the table's
// own numbers: whole numbers of each size, C's doubles, and the Rounded form's whole numbers,
// and a table long enough for its lines to be written in several pieces, the last one short.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "ConsumerSupport.h"
#include "Producer.h"

namespace {

using namespace consumers;

// How Python reads a field into the number of the reference: an int that is the number, a float
// that is the double exactly, or an int that is the double rounded halves to even, as Python's
// round() and the Rounded form both round.
enum class Reading { Whole, Exact, Rounded };

struct ListCase {
    const char* name;
    std::optional<SizeOptions> size;
    bool doubles;
    std::string label;  // empty: the default column name, value
    TableRecipe recipe;
    const char* structCode;  // the reference's numbers, as Python's struct reads them
    Reading reading;
};

const ListCase listCases[] = {
    {"signed_words_over_many_pieces",
     SizeOptions{WholeSize::Word, Signedness::Signed, Overflow::Saturate, {}},
     false,
     "",
     {sineBeyondEnds(140003, 16, Signedness::Signed), ""},
     "h",
     Reading::Whole},
    {"unsigned_bytes_under_a_label",
     SizeOptions{WholeSize::Byte, Signedness::Unsigned, Overflow::Saturate, {}},
     false,
     "level",
     {sineBeyondEnds(37, 8, Signedness::Unsigned), ""},
     "B",
     Reading::Whole},
    {"signed_longs",
     SizeOptions{WholeSize::Long, Signedness::Signed, Overflow::Saturate, {}},
     false,
     "",
     {sineBeyondEnds(37, 32, Signedness::Signed), ""},
     "i",
     Reading::Whole},
    {"doubles_of_a_mean",
     std::nullopt,
     true,
     "y",
     {"0,360,1001,-3,7", "0,720,1001,-1,1"},
     "d",
     Reading::Exact},
    {"the_rounded_form",
     std::nullopt,
     false,
     "",
     {"0,360,1001,-300,700", ""},
     "d",
     Reading::Rounded},
};

OutputOptions optionsOf(const ListCase& c, const char* format) {
    OutputOptions options;
    options.format = format;
    options.size = c.size;
    if (c.doubles) {
        options.form = NumberForm::FloatingPoint;
        options.doublePrecision = true;
    }
    if (std::string(format) == "csv")
        options.label = c.label;
    return options;
}

const char* readingWord(Reading reading) {
    return reading == Reading::Whole ? "whole" : reading == Reading::Exact ? "exact" : "rounded";
}

// Prints "ok", or what differs first.
constexpr const char* csvReader = R"(import csv, struct, sys
code, label, reading = sys.argv[1], sys.argv[2], sys.argv[3]
with open('table.csv', newline='') as f:
    rows = list(csv.reader(f))
ref = open('reference.bin', 'rb').read()
numbers = struct.unpack('<%d%s' % (len(ref) // struct.calcsize(code), code), ref)
if rows[0] != ['index', label]:
    sys.exit('header %r' % rows[0])
if len(rows) - 1 != len(numbers):
    sys.exit('%d rows for %d numbers' % (len(rows) - 1, len(numbers)))
for k, (row, number) in enumerate(zip(rows[1:], numbers)):
    if reading == 'whole':
        read, expected = int(row[1]), number
    elif reading == 'exact':
        read, expected = float(row[1]), number
    else:
        read, expected = int(row[1]), round(number)
    if len(row) != 2 or int(row[0]) != k or read != expected:
        sys.exit('row %d: %r, expected %r' % (k, row, expected))
print('ok')
)";

TEST(NumberListRead, PythonsCsvModuleReadsTheTablesNumbers) {
    if (!installed("/usr/bin/python3"))
        GTEST_SKIP() << "python3 is not installed; scripts/install-deps installs it";
    const WorkFolder folder;
    ASSERT_FALSE(folder.path().empty());
    writeFile(folder / "read.py", csvReader);
    for (const ListCase& c : listCases) {
        SCOPED_TRACE(c.name);
        Produced produced;
        const Result made = produce(c.recipe, optionsOf(c, "csv"), produced);
        ASSERT_TRUE(made.ok) << made.message;
        writeFile(folder / "table.csv", produced.output);
        writeFile(folder / "reference.bin", produced.reference);
        const std::string label = c.label.empty() ? "value" : c.label;
        const ToolRun read = run(folder, std::string("/usr/bin/python3 read.py ") + c.structCode +
                                             " " + label + " " + readingWord(c.reading));
        EXPECT_EQ(read.status, 0) << read.output;
        EXPECT_EQ(read.output, "ok\n") << shown(produced.output);
    }
}

// awk sums the list's lines to the sum of the table's numbers; paste joins them into the CSV's
// second column.
TEST(NumberListRead, AwkAndPasteReadTheListsNumbers) {
    if (!installed("/usr/bin/awk") || !installed("/usr/bin/paste"))
        GTEST_SKIP() << "awk or paste is not installed";
    const WorkFolder folder;
    ASSERT_FALSE(folder.path().empty());
    for (const ListCase& c : listCases) {
        if (!c.size)
            continue;
        SCOPED_TRACE(c.name);
        Produced list;
        Result made = produce(c.recipe, optionsOf(c, "list"), list);
        ASSERT_TRUE(made.ok) << made.message;
        Produced csv;
        made = produce(c.recipe, optionsOf(c, "csv"), csv);
        ASSERT_TRUE(made.ok) << made.message;
        writeFile(folder / "table.list", list.output);
        writeFile(folder / "table.csv", csv.output);

        const Signedness signedness = c.size->signedness.value_or(Signedness::Unsigned);
        std::int64_t sum = 0;
        for (const std::int64_t number : numbersOf(list.reference, c.size->size, signedness))
            sum += number;
        const ToolRun summed =
            run(folder,
                "/usr/bin/awk '{ s += $1 } END { printf \"%.0f %d\\n\", s, NR }' "
                "table.list");
        ASSERT_EQ(summed.status, 0) << summed.output;
        EXPECT_EQ(summed.output,
                  std::to_string(sum) + " " +
                      std::to_string(list.reference.size() / wholeSizeBytes(c.size->size)) + "\n");

        const ToolRun joined =
            run(folder,
                "test \"$(/usr/bin/paste -sd, table.list)\" = "
                "\"$(tail -n +2 table.csv | cut -d, -f2 | /usr/bin/paste -sd,)\"");
        EXPECT_EQ(joined.status, 0) << joined.output;
    }
}

}  // namespace
