#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "cli/RunProgram.h"

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> longOptions(const std::string& text, const std::regex& option) {
    std::set<std::string> found;
    for (std::sregex_iterator i(text.begin(), text.end(), option), end; i != end; ++i)
        found.insert((*i)[1].str());
    return found;
}

// --help lists each option at the start of a line; the manual page writes "\-\-size", the README
// "`--size`"; every one of them names the same options.
TEST(OptionsInStep, HelpManualPageAndReadmeListTheSameOptions) {
    const ProgramRun help = runTable({"--help"});
    ASSERT_EQ(help.status, 0);
    const std::set<std::string> inHelp =
        longOptions(help.out, std::regex(R"((?:^|\n)  (?:-\w,)?(--[a-z][a-z-]*))"));
    std::string page = fileText(TARVENNA_SOURCE_DIR "/cli/tarvenna-table.1");
    page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
    const std::set<std::string> inPage = longOptions(page, std::regex(R"((--[a-z][a-z-]*))"));
    const std::set<std::string> inReadme = longOptions(
        fileText(TARVENNA_SOURCE_DIR "/README.md"), std::regex(R"(`(?:-\w`/`)?(--[a-z][a-z-]*)`)"));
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
