#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/RunProgram.h"

namespace {

namespace fs = std::filesystem;

// Eight values of a sine between -100 and 100: 100 sin(k 45°) rounded, worked out by hand.
const std::vector<std::string> wave{"--a", "sine:0,360,8,-100,100", "--c", "a", "--size", "byte"};
const std::string waveHeader =
    "// tarvenna-table --a sine:0,360,8,-100,100 --c a --precision double --size byte --label wave "
    "--format c --header\n";
const std::string waveBody =
    "#ifndef WAVE_H\n"
    "#define WAVE_H\n"
    "\n"
    "#include <stdint.h>\n"
    "\n"
    "#define WAVE_LEN 8\n"
    "static const int8_t wave[WAVE_LEN] = {\n"
    "    0, 71, 100, 71, 0, -71, -100, -71,\n"
    "};\n"
    "\n"
    "#endif\n";
const std::string waveText = waveHeader + waveBody;
const std::string waveBytes{"\x00\x47\x64\x47\x00\xb9\x9c\xb9", 8};

std::vector<std::string> waveWith(std::vector<std::string> more) {
    std::vector<std::string> arguments = wave;
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

class Check : public ::testing::Test {
protected:
    Check() {
        std::string name = (fs::temp_directory_path() / "tarvenna-check-XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr)
            folder = name;
    }
    ~Check() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
};

struct Case {
    const char* name;
    std::vector<std::string> command;  // without --check FILE
    std::string file;                  // nothing: there is no file
    int status;
    std::string message;  // what standard error holds, with FILE for the file's path
};

// The table is made in memory and compared; the file, the folder and standard output stay as
// they were, whatever the outcome.
TEST_F(Check, ComparesTheTableWithTheFileByteForByte) {
    std::string changed = waveText;
    changed.replace(changed.find("71, 0,"), 2, "72");
    const Case cases[] = {
        {"the same text, its command given",
         waveWith({"--preset", "c", "--label", "wave", "--header"}), waveText, 0, ""},
        {"the same text, no step: its own header line", {}, waveText, 0, ""},
        {"one number changed, no step",
         {},
         changed,
         1,
         "tarvenna-table: FILE differs at line 9: the table has \"    0, 71, 100, 71, 0, -71, "
         "-100, -71,\", the file \"    0, 71, 100, 72, 0, -71, -100, -71,\"\n"},
        {"a line left out at the end", waveWith({"--preset", "c", "--label", "wave", "--header"}),
         waveText.substr(0, waveText.size() - 7), 1,
         "tarvenna-table: FILE differs at line 12: the table has \"#endif\", the file its end\n"},
        {"the same bytes, their command given", waveWith({"--binary", "--endian", "big"}),
         waveBytes, 0, ""},
        {"one byte changed", waveWith({"--binary", "--endian", "big"}),
         std::string("\x00\x48\x64\x47\x00\xb9\x9c\xb9", 8), 1,
         "tarvenna-table: FILE differs at byte 1: the table has 0x47, the file 0x48\n"},
        {"bytes with no step: a binary file has no header line",
         {},
         waveBytes,
         2,
         "tarvenna-table: FILE: its first line is no tarvenna-table --header line: give the "
         "table's command\n"},
        {"a header line of another program",
         {},
         "// other-table --a sine:0,360,8,-100,100 --c a\n" + waveBody,
         2,
         "tarvenna-table: FILE: its first line is no tarvenna-table --header line: give the "
         "table's command\n"},
        {"a header line with a quote never closed",
         {},
         "; tarvenna-table --a sine:0,360,8,-100,100 --c a --directive 'dc.b\n",
         2,
         "tarvenna-table: FILE: its --header line has a quote ' that is never closed\n"},
        {"a missing file", wave, "", 2,
         "tarvenna-table: cannot read FILE: No such file or directory\n"},
        {"a file to write as well", waveWith({"-o", "copy.h"}), waveText, 2,
         "tarvenna-table: --output excludes --check\n"},
    };
    ASSERT_FALSE(folder.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / "table";
        fs::remove(file);
        if (!c.file.empty())
            std::ofstream(file, std::ios::binary) << c.file;
        std::vector<std::string> arguments = c.command;
        arguments.insert(arguments.end(), {"--check", file.string()});
        const ProgramRun run = runTable(arguments);
        EXPECT_EQ(run.status, c.status);
        std::string message = c.message;
        if (const std::size_t at = message.find("FILE"); at != std::string::npos)
            message.replace(at, 4, file.string());
        EXPECT_EQ(run.err, message);
        EXPECT_EQ(run.out, "");
        if (!c.file.empty()) {
            EXPECT_EQ(contents(file), c.file);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
                  c.file.empty() ? 0 : 1);
    }
}

// What the header line quotes, a quote inside a quoted word among it, is read back as written;
// the window's text gives each number a sign position.
TEST_F(Check, ReadsTheHeaderLineAsAShellWould) {
    ASSERT_FALSE(folder.empty());
    const fs::path file = folder / "quoted.inc";
    const std::string text =
        "* tarvenna-table --a sine:0,360,4,0,8 --c a --precision single --directive 'it'\\''s' "
        "--header --comment '*'\n"
        "it's  4,  8,  4,  0\n";
    std::ofstream(file, std::ios::binary) << text;
    const ProgramRun run = runTable({"--check", file.string()});
    EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
