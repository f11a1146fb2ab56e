/*
 * Checks that the option names in the --help text, the manual page and the README agree, and that
 * the help lines stay short. Each text has its own scanner that knows how options are marked
 * there, and all three hand a position to one shared function that cuts the name out. The names go
 * into sets, so order and repeats don't matter when they are compared.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/RunProgram.h"

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isNameLetter(char c) {
    return (c >= 'a' && c <= 'z') || c == '-';
}

// The long option "--size" that starts at `at`, or nothing.
std::string optionAt(std::string_view text, std::size_t at) {
    // The position must not lie past the end of the text, since substr throws there. A letter has
    // to follow the dashes, so "--" alone and "---" give nothing.
    if (text.substr(at, 2) != "--" || at + 2 >= text.size() || text[at + 2] < 'a' ||
        text[at + 2] > 'z')
        return {};
    std::size_t end = at + 2;
    while (end < text.size() && isNameLetter(text[end]))
        ++end;
    return std::string(text.substr(at, end - at));
}

// --help lists each option at the start of a line, after "  " and perhaps "-o,".
std::set<std::string> helpOptions(const std::string& help) {
    std::set<std::string> found;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        std::size_t at = 2;
        if (!line.starts_with("  "))
            continue;
        // In "  -o,--size" the long option starts at index 5, in "  --size" at index 2.
        if (line.size() > 5 && line[2] == '-' && line[3] != '-' && line[4] == ',')
            at = 5;
        if (std::string option = optionAt(line, at); !option.empty())
            found.insert(option);
    }
    return found;
}

// The manual page writes "\-\-size" wherever it names an option.
std::set<std::string> pageOptions(std::string page) {
    std::string plain;
    for (std::size_t i = 0; i < page.size(); ++i) {
        // Stepping over the backslash leaves its dash to be copied, so "\-\-size" becomes
        // "--size".
        if (page.compare(i, 2, "\\-") == 0)
            ++i;
        plain += page[i];
    }
    std::set<std::string> found;
    for (std::size_t at = plain.find("--"); at != std::string::npos;
         at = plain.find("--", at + 2)) {
        if (std::string option = optionAt(plain, at); !option.empty())
            found.insert(option);
    }
    return found;
}

// The README writes "`--size`".
std::set<std::string> readmeOptions(const std::string& readme) {
    std::set<std::string> found;
    for (std::size_t at = readme.find("`--"); at != std::string::npos;
         at = readme.find("`--", at + 1)) {
        const std::string option = optionAt(readme, at + 1);
        // "`--size N`" is not counted, because a space and not a backtick follows the name.
        if (!option.empty() && readme.compare(at + 1 + option.size(), 1, "`") == 0)
            found.insert(option);
    }
    return found;
}

// Every one of them names the same options.
TEST(OptionsInStep, HelpManualPageAndReadmeListTheSameOptions) {
    const ProgramRun help = runTable({"--help"});
    ASSERT_EQ(help.status, 0);
    const std::set<std::string> inHelp = helpOptions(help.out);
    const std::set<std::string> inPage =
        pageOptions(fileText(TARVENNA_SOURCE_DIR "/cli/tarvenna-table.1"));
    const std::set<std::string> inReadme =
        readmeOptions(fileText(TARVENNA_SOURCE_DIR "/README.md"));
    // A file that can't be read gives an empty set; without this count three empty sets would pass
    // as equal.
    EXPECT_GT(inHelp.size(), 20u);
    EXPECT_EQ(inPage, inHelp);
    EXPECT_EQ(inReadme, inHelp);
}

TEST(OptionsInStep, HelpFitsEightyColumns) {
    const ProgramRun help = runTable({"--help"});
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
