#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "output/Render.h"

namespace {

// 1.5, -2.25 and 3 in each way of writing numbers, as the window writes them and without the
// blank of the sign position: Rounded halves to even (2, -2), Integer takes the floor (1, -3),
// and the single, the four decimals and the double all hold the values exactly.
struct Case {
    const char* name;
    NumberForm form;
    bool doublePrecision;
    std::optional<WholeSize> size;
    const char* numbers;  // one a line
};

const Case cases[] = {
    {"rounded", NumberForm::Rounded, false, std::nullopt, "2\n-2\n3\n"},
    {"integer", NumberForm::Integer, false, std::nullopt, "1\n-3\n3\n"},
    {"floating_p", NumberForm::FloatingPoint, false, std::nullopt, "1.5\n-2.25\n3\n"},
    {"short_float", NumberForm::ShortFloat, false, std::nullopt, "1.5\n-2.25\n3\n"},
    {"double", NumberForm::FloatingPoint, true, std::nullopt, "1.5\n-2.25\n3\n"},
    {"signed_bytes", NumberForm::Rounded, false, WholeSize::Byte, "2\n-2\n3\n"},
};

OutputOptions optionsOf(const Case& c, const char* format) {
    OutputOptions options;
    options.format = format;
    options.form = c.form;
    options.doublePrecision = c.doublePrecision;
    if (c.size) {
        options.size = SizeOptions{};
        options.size->size = *c.size;
    }
    return options;
}

TEST(NumberList, TheListIsTheNumbersAndTheCsvIndexesThemUnderTheLabel) {
    const std::vector<double> values{1.5, -2.25, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string list;
        ASSERT_TRUE(renderTable(values, optionsOf(c, "list"), list).ok);
        EXPECT_EQ(list, c.numbers);

        std::string expected = "index,value\n";
        std::size_t index = 0;
        for (std::size_t at = 0; c.numbers[at] != '\0'; ++index) {
            const std::string_view rest(c.numbers + at);
            const std::size_t end = rest.find('\n');
            expected += std::to_string(index) + "," + std::string(rest.substr(0, end + 1));
            at += end + 1;
        }
        std::string csv;
        ASSERT_TRUE(renderTable(values, optionsOf(c, "csv"), csv).ok);
        EXPECT_EQ(csv, expected);
    }
}

TEST(NumberList, AnEmptyTableIsTheHeaderAloneAndALabelNamesTheColumn) {
    OutputOptions csv;
    csv.format = "csv";
    std::string text;
    ASSERT_TRUE(renderTable({}, csv, text).ok);
    EXPECT_EQ(text, "index,value\n");
    csv.label = "level";
    ASSERT_TRUE(renderTable(std::vector<double>{7}, csv, text).ok);
    EXPECT_EQ(text, "index,level\n0,7\n");
    OutputOptions list;
    list.format = "list";
    ASSERT_TRUE(renderTable({}, list, text).ok);
    EXPECT_EQ(text, "");
}

// A label from a front end other than the command line is held to the same rule: a name, which
// a CSV field holds without quotes.
TEST(NumberList, ACsvLabelThatIsNoNameIsRefused) {
    OutputOptions csv;
    csv.format = "csv";
    csv.label = "a,b";
    std::string text = "old";
    EXPECT_EQ(renderTable(std::vector<double>{1}, csv, text).message,
              "--label a,b: not a name: letters, digits and _, no digit first");
    EXPECT_EQ(text, "old");
}

// A value the form cannot hold is refused as the window's text refuses it.
TEST(NumberList, AValueTheFormCannotHoldIsRefused) {
    OutputOptions list;
    list.format = "list";
    std::string text;
    EXPECT_EQ(renderTable(std::vector<double>{1, 3e9}, list, text).message,
              "A value of C does not fit the Rounded form");
}

}  // namespace
