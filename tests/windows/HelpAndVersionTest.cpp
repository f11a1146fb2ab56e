// The real program answers --help and --version without a display: no DISPLAY, no
// WAYLAND_DISPLAY and no QT_QPA_PLATFORM in its environment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/RunProgram.h"

namespace {

// The test's own environment less every variable that names a display or a platform plugin.
std::vector<std::string> environmentWithoutDisplay() {
    std::vector<std::string> kept;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string variable = *e;
        const std::string name = variable.substr(0, variable.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM")
            kept.push_back(variable);
    }
    return kept;
}

ProgramRun runWithoutDisplay(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{TARVENNA_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    RunSetup setup;
    setup.environment = environmentWithoutDisplay();
    return runProgram(std::move(argv), setup);
}

struct Case {
    const char* name;
    std::vector<std::string> arguments;
};

TEST(HelpAndVersion, HelpNamesBothOptionsAndTheCommandLine) {
    const std::vector<Case> cases{
        {"long", {"--help"}},
        {"short", {"-h"}},
        // Qt's own options before it, as a desktop's launcher may add them.
        {"after a Qt option", {"-platform", "xcb", "--help"}},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runWithoutDisplay(c.arguments);
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_EQ(run.err, "") << c.name;
        for (const char* word : {"Usage: ", "-h, --help", "--version", "tarvenna-table"})
            EXPECT_NE(run.out.find(word), std::string::npos) << c.name << " lacks " << word;
    }
}

TEST(HelpAndVersion, VersionIsTheProjectsOnOneLine) {
    const ProgramRun run = runWithoutDisplay({"--version"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "tarvenna " TARVENNA_VERSION "\n");
    EXPECT_EQ(run.err, "");
}

// A Qt option holding the letter h is not a request for help: the window starts, and with a
// platform plugin that does not exist Qt ends the run, whatever display there is.
TEST(HelpAndVersion, QtOptionWithTheLetterHIsNotHelp) {
    const ProgramRun run =
        runWithoutDisplay({"-platformpluginpath", "/nowhere", "-platform", "none"});
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.out.find("Usage: "), std::string::npos);
    EXPECT_NE(run.err.find("\"none\""), std::string::npos) << run.err;
}

}  // namespace
