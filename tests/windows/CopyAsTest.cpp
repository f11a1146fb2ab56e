// C's context menu: "Copy As" puts on the clipboard what the command line writes in that format,
// and "Save As..." writes the file the command line's -o writes.
#include <QClipboard>
#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "cli/RunProgram.h"
#include "windows/WindowFixture.h"

namespace {

const std::vector<std::string> sineToC{"--a", "sine:0,360,32,-100,100", "--c", "a"};

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CMenu : public WindowFixture {
protected:
    CMenu() { QGuiApplication::clipboard()->setText(QStringLiteral("before")); }

    void makeC(const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            type("Text" + std::to_string(i + 1), fields[i]);
        click("Command7");
        click("Command5");
    }

    void makeSineC() { makeC({"0", "360", "32", "-100", "100"}); }

    static std::string clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }

    // The command line's output of C made by sineToC, in single precision, with these options.
    static ProgramRun commandOutput(const std::vector<std::string>& options) {
        std::vector<std::string> arguments = sineToC;
        if (!options.empty())
            arguments.insert(arguments.end(), {"--precision", "single"});
        arguments.insert(arguments.end(), options.begin(), options.end());
        return runTable(arguments);
    }
};

TEST_F(CMenu, ListsItsEntriesAndEveryTextFormatInOrder) {
    QMenu* menu = rightClick("Picture2");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(entryTexts(*menu), (std::vector<std::string>{"Copy Command Line", "Copy As",
                                                           "Save As...", "Output Options..."}));
    EXPECT_EQ(entryTexts(control<QMenu>("CopyAsMenu")),
              (std::vector<std::string>{"Window Text", "motorola", "dasm", "ca65", "64tass", "acme",
                                        "nasm",        "gas",      "z80",  "c",    "avr",    "cpp",
                                        "rust",        "mem",      "memb", "mif",  "coe",    "vhdl",
                                        "vhdl93",      "ihex",     "srec", "csv",  "list"}));
    menu->hide();
}

struct Way {
    const char* entry;                 // in the menu
    std::vector<std::string> options;  // the command line's for it
};

void PrintTo(const Way& way, std::ostream* out) {
    *out << way.entry;
}

// Whole numbers of 16 bits, signed as the values need, are what every format but the window's
// own text is written with until the user chooses otherwise, and those that take a byte order
// have them little-endian.
std::vector<std::string> words(std::vector<std::string> options) {
    options.insert(options.end(), {"--size", "word"});
    return options;
}

std::vector<std::string> littleWords(std::vector<std::string> options) {
    options.insert(options.end(), {"--endian", "little"});
    return words(options);
}

class CopyAs : public CMenu, public ::testing::WithParamInterface<Way> {};

TEST_P(CopyAs, PutsWhatTheCommandLineWritesOnTheClipboard) {
    const ProgramRun command = commandOutput(GetParam().options);
    ASSERT_EQ(command.status, 0) << command.err;
    makeSineC();
    choose("Picture2", {"Copy As", GetParam().entry});
    EXPECT_EQ(shownError(), std::nullopt);
    EXPECT_EQ(clipboard(), command.out);
}

const Way textWays[] = {
    {"Window Text", {}},
    {"motorola", words({"--preset", "motorola"})},
    {"dasm", words({"--preset", "dasm"})},
    {"ca65", words({"--preset", "ca65"})},
    {"64tass", words({"--preset", "64tass"})},
    {"acme", words({"--preset", "acme"})},
    {"nasm", words({"--preset", "nasm"})},
    {"gas", words({"--preset", "gas"})},
    {"z80", words({"--preset", "z80"})},
    {"c", words({"--format", "c"})},
    {"cpp", words({"--format", "cpp"})},
    {"rust", words({"--format", "rust"})},
    {"mem", words({"--format", "mem"})},
    {"memb", words({"--format", "memb"})},
    {"mif", words({"--format", "mif"})},
    {"coe", words({"--format", "coe"})},
    {"vhdl", words({"--format", "vhdl"})},
    {"ihex", littleWords({"--format", "ihex"})},
    {"srec", littleWords({"--format", "srec"})},
};

std::string wayName(const ::testing::TestParamInfo<Way>& info) {
    std::string name;
    for (const char c : std::string(info.param.entry)) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(TextFormats, CopyAs, ::testing::ValuesIn(textWays), wayName);

TEST_F(CMenu, CopyAsFollowsTheWindowsOptionButtonsForItsOwnText) {
    const ProgramRun command = runTable(
        {"--a", "sine:0,360,32,-100,100", "--c", "a", "--form", "float", "--directive", "dc.w"});
    makeSineC();
    click("Option1(2)");
    click("Option2(2)");
    type("Text11", "dc.w");
    choose("Picture2", {"Copy As", "Window Text"});
    EXPECT_EQ(clipboard(), command.out);
}

TEST_F(CMenu, AValueTheSizeCannotHoldGoesToTheErrorWindowAndTheClipboardKeepsItsText) {
    const std::vector<std::string> wide{"--a",         "sine:0,360,8,0,100000",
                                        "--c",         "a",
                                        "--precision", "single",
                                        "--size",      "word",
                                        "--format",    "c"};
    const ProgramRun command = runTable(wide);
    ASSERT_EQ(command.status, 2);
    makeC({"0", "360", "8", "0", "100000"});
    choose("Picture2", {"Copy As", "c"});
    const std::optional<std::string> error = shownError();
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(command.err.ends_with(": " + *error + "\n")) << command.err << " vs " << *error;
    EXPECT_EQ(clipboard(), "before");
}

TEST_F(CMenu, NothingHappensBeforeCIsMade) {
    choose("Picture2", {"Copy As", "c"});
    choose("Picture2", {"Save As..."});
    EXPECT_EQ(clipboard(), "before");
    EXPECT_EQ(shownError(), std::nullopt);
}

class SaveAs : public CMenu, public ::testing::WithParamInterface<Way> {
protected:
    SaveAs() {
        folder = std::filesystem::temp_directory_path() /
                 ("tarvenna-save-as-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    ~SaveAs() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_P(SaveAs, WritesTheFileTheCommandLineWrites) {
    const std::filesystem::path commandFile = folder / "command";
    std::vector<std::string> options = GetParam().options;
    options.insert(options.end(), {"-o", commandFile.string()});
    const ProgramRun command = commandOutput(options);
    ASSERT_EQ(command.status, 0) << command.err;

    const std::filesystem::path windowFile = folder / "window";
    std::vector<std::string> listed;
    services.saveAs = [&](const std::vector<std::string>& filters) -> std::optional<SaveAsChoice> {
        listed = filters;
        for (std::size_t i = 0; i < filters.size(); ++i) {
            if (filters[i].starts_with(std::string(GetParam().entry) + ":"))
                return SaveAsChoice{windowFile.string(), i};
        }
        return std::nullopt;
    };
    makeSineC();
    choose("Picture2", {"Save As..."});
    EXPECT_EQ(shownError(), std::nullopt);
    ASSERT_TRUE(std::filesystem::exists(windowFile));
    EXPECT_EQ(fileText(windowFile), fileText(commandFile));
    EXPECT_EQ(listed.size(), 26u) << "every format, the text format once a preset";
}

const Way fileWays[] = {
    {"bin", littleWords({"--format", "bin"})}, {"wav", words({"--format", "wav"})},
    {"npy", words({"--format", "npy"})},       {"Window Text", {}},
    {"ca65", words({"--preset", "ca65"})},     {"mif", words({"--format", "mif"})},
};

INSTANTIATE_TEST_SUITE_P(Formats, SaveAs, ::testing::ValuesIn(fileWays), wayName);

TEST_F(CMenu, SaveAsListsEachFormatWithItsUsualEnding) {
    std::vector<std::string> listed;
    services.saveAs = [&](const std::vector<std::string>& filters) -> std::optional<SaveAsChoice> {
        listed = filters;
        return std::nullopt;
    };
    makeSineC();
    choose("Picture2", {"Save As..."});
    const auto ending = [&](const std::string& entry) {
        for (const std::string& filter : listed) {
            if (filter.starts_with(entry + ":"))
                return filter.substr(filter.rfind('('));
        }
        return std::string("missing");
    };
    EXPECT_EQ(ending("Window Text"), "(*.txt)");
    EXPECT_EQ(ending("ca65"), "(*.s)");
    EXPECT_EQ(ending("c"), "(*.h)");
    EXPECT_EQ(ending("cpp"), "(*.hpp)");
    EXPECT_EQ(ending("rust"), "(*.rs)");
    EXPECT_EQ(ending("vhdl"), "(*.vhd)");
    EXPECT_EQ(ending("ihex"), "(*.hex)");
    EXPECT_EQ(ending("wav"), "(*.wav)");
    EXPECT_EQ(ending("npy"), "(*.npy)");
    EXPECT_EQ(ending("bin"), "(*.bin)");
}

}  // namespace
