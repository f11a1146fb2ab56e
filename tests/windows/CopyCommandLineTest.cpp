// "Copy Command Line": the command it puts on the clipboard, run in a shell, writes the text
// Save To Clipboard gives, whatever clicks, menus and field edits made C.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QSettings>
#include <QSpinBox>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "cli/RunProgram.h"
#include "windows/WindowFixture.h"

namespace {

struct Recipe {
    const char* name;
    // What the user does, in order: "Text3=64" types a field, "Picture1>Cosine" chooses from a
    // box's menu, "Picture1>Formula...=k*2" enters a formula, any other word clicks that control.
    std::vector<std::string> actions;
};

void PrintTo(const Recipe& recipe, std::ostream* out) {
    *out << recipe.name;
}

class ClipboardWindow : public WindowFixture {
protected:
    ClipboardWindow() { QGuiApplication::clipboard()->setText(QStringLiteral("before")); }

    void act(const std::string& action) {
        const std::size_t menu = action.find('>');
        const std::size_t equals = action.find('=');
        if (menu != std::string::npos) {
            const std::string box = action.substr(0, menu);
            const std::string entry = action.substr(menu + 1, equals - menu - 1);
            choose(box, {entry});
            if (equals != std::string::npos) {
                type("FormulaText", action.substr(equals + 1));
                click("FormulaOk");
            }
        } else if (equals != std::string::npos) {
            type(action.substr(0, equals), action.substr(equals + 1));
        } else {
            click(action);
        }
    }

    static std::string clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }
};

class CopyCommandLine : public ClipboardWindow, public ::testing::WithParamInterface<Recipe> {};

// The command as a user pastes it into a shell that finds tarvenna-table on its path.
ProgramRun runInShell(const std::string& command) {
    const std::string folder = std::filesystem::path(tableProgram).parent_path().string();
    return runProgram({"/bin/sh", "-c", "PATH='" + folder + "':\"$PATH\"; " + command});
}

TEST_P(CopyCommandLine, MakesTheTextOfSaveToClipboardAgain) {
    for (const std::string& action : GetParam().actions)
        act(action);
    click("Command12");
    std::string text = clipboard();
    ASSERT_NE(text, "before") << "C was not made";
    if (text.back() != '\n')
        text += '\n';

    choose("Picture2", {"Copy Command Line"});
    const std::string command = clipboard();
    ASSERT_TRUE(command.starts_with("tarvenna-table ")) << command;
    const ProgramRun run = runInShell(command);
    EXPECT_EQ(run.status, 0) << command << "\n" << run.err;
    EXPECT_EQ(run.out, text) << command;
}

// The fields of A and B.
std::vector<std::string> fieldsA(const std::string& start, const std::string& end,
                                 const std::string& count, const std::string& min,
                                 const std::string& max) {
    return {"Text1=" + start, "Text2=" + end, "Text3=" + count, "Text4=" + min, "Text5=" + max};
}

std::vector<std::string> fieldsB(const std::string& start, const std::string& end,
                                 const std::string& count, const std::string& min,
                                 const std::string& max) {
    return {"Text6=" + start, "Text7=" + end, "Text8=" + count, "Text9=" + min, "Text10=" + max};
}

std::vector<std::string> then(std::vector<std::string> first,
                              const std::vector<std::string>& next) {
    first.insert(first.end(), next.begin(), next.end());
    return first;
}

const std::vector<std::string> sineA = then(fieldsA("0", "360", "64", "-100", "100"), {"Command7"});
const std::vector<std::string> sineB = then(fieldsB("0", "720", "64", "0", "50"), {"Command8"});
const std::vector<std::string> rndB = then(fieldsB("0", "0", "64", "-20", "20"), {"Command17"});

const Recipe recipes[] = {
    {"SineA", then(sineA, {"Command5"})},
    {"SineB", then(sineB, {"Command6"})},
    {"CosineA", then(fieldsA("0", "360", "50", "0", "255"), {"Picture1>Cosine", "Command5"})},
    {"TriangleB", then(fieldsB("0", "720", "33", "-8", "8"), {"Picture3>Triangle", "Command6"})},
    {"SawA", then(fieldsA("45", "405", "40", "0", "1"), {"Picture1>Saw", "Command5"})},
    {"SquareB", then(fieldsB("0", "360", "16", "0", "15"), {"Picture3>Square", "Command6"})},
    {"FormulaA", then(fieldsA("0", "360", "48", "0", "100"),
                      {"Picture1>Formula...=mid + range/2*sin(2*r)", "Command5"})},
    {"RndA", then(fieldsA("0", "0", "100", "0", "1000"), {"Command16", "Command5"})},
    {"TrueRndB", then(fieldsB("0", "0", "64", "0", "256"), {"Command19", "Command6"})},
    {"ShuffleA", then(fieldsA("0", "0", "64", "0", "64"), {"Picture1>Shuffle", "Command5"})},
    {"SumOfSineAndRnd", then(then(sineA, rndB), {"Command1"})},
    {"AMinusB", then(then(sineA, sineB), {"Command2"})},
    {"BMinusA", then(then(sineA, rndB), {"Command3"})},
    {"Mean", then(then(sineA, sineB), {"Command15"})},
    {"Mix", then(then(sineA, sineB), {"Command4"})},
    {"TransferToAThenAMinusB",
     then(then(sineA, sineB), then({"Command1", "Command9"}, then(rndB, {"Command2"})))},
    {"TransferToBThenRefillFromItsFields",
     then(then(sineA, sineB), then({"Command4", "Command10"},
                                   then(fieldsB("", "", "", "", ""), {"Command17", "Command6"})))},
    {"FieldsEditedAfterAFill", then(then(fieldsA("0", "0", "32", "0", "99"), {"Command16"}),
                                    then(fieldsA("10", "20", "999", "5", "6"), {"Command5"}))},
    {"RandomFillsOnBothSidesEachFromItsOwnSeed",
     then(then(fieldsA("0", "0", "32", "0", "99"), {"Command16"}),
          then(fieldsB("0", "0", "32", "0", "64"),
               {"Command19", "Command16", "Command17", "Command15"}))},
    {"AFailedFillThenARefill",
     then(then(sineA, {"Text3=0", "Command7", "Text3=20"}), {"Command7", "Command5"})},
    {"LaterFillsOfTheOtherSideAreLeftOut",
     then(then(sineA, {"Command5"}), then(rndB, {"Command17", "Picture3>Saw"}))},
    {"FormAndDirective", then(sineA, {"Command5", "Option1(2)", "Option2(2)", "Text11=it's dc.w"})},
    {"IntegerFormOfAFormula",
     then(fieldsA("0", "0", "10", "0", "10"),
          {"Picture1>Formula...=k / 3", "Option1(1)", "Option2(1)", "Command5"})},
};

INSTANTIATE_TEST_SUITE_P(Recipes, CopyCommandLine, ::testing::ValuesIn(recipes),
                         [](const ::testing::TestParamInfo<Recipe>& info) {
                             return std::string(info.param.name);
                         });

struct ChosenFormat {
    const char* entry;  // in the output options' format list
    bool binary;        // compared with "Save As...", else with "Copy As"
};

void PrintTo(const ChosenFormat& format, std::ostream* out) {
    *out << format.entry;
}

class CommandLineOfAFormat : public ClipboardWindow,
                             public ::testing::WithParamInterface<ChosenFormat> {
protected:
    ~CommandLineOfAFormat() override { QSettings().clear(); }
};

TEST_P(CommandLineOfAFormat, WritesWhatCopyAsOrSaveAsGives) {
    for (const std::vector<std::string>& part :
         {sineA, rndB, std::vector<std::string>{"Command1"}}) {
        for (const std::string& action : part)
            act(action);
    }
    choose("Picture2", {"Output Options..."});
    QComboBox& formats = control<QComboBox>("OutputFormat");
    formats.setCurrentIndex(formats.findText(QString::fromLatin1(GetParam().entry)));
    control<QSpinBox>("OutputPerLine")
        .setValue(control<QSpinBox>("OutputPerLine").isEnabled() ? 5 : 0);
    click("OutputOk");

    std::string expected;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tarvenna-command-" + std::to_string(::getpid()));
    if (GetParam().binary) {
        services.saveAs = [&](const std::vector<std::string>& filters) {
            for (std::size_t i = 0; i < filters.size(); ++i) {
                if (filters[i].starts_with(std::string(GetParam().entry) + ":"))
                    return std::optional<SaveAsChoice>(SaveAsChoice{file.string(), i});
            }
            return std::optional<SaveAsChoice>();
        };
        choose("Picture2", {"Save As..."});
        std::ifstream in(file, std::ios::binary);
        expected.assign(std::istreambuf_iterator<char>(in), {});
        std::filesystem::remove(file);
    } else {
        choose("Picture2", {"Copy As", GetParam().entry});
        expected = clipboard();
    }
    ASSERT_FALSE(expected.empty());

    choose("Picture2", {"Copy Command Line"});
    const std::string command = clipboard();
    const ProgramRun run = runInShell(command);
    EXPECT_EQ(run.status, 0) << command << "\n" << run.err;
    EXPECT_EQ(run.out, expected) << command;
}

const ChosenFormat chosenFormats[] = {
    {"c", false},    {"rust", false}, {"ca65", false}, {"mif", false},
    {"ihex", false}, {"bin", true},   {"wav", true},   {"npy", true},
};

INSTANTIATE_TEST_SUITE_P(Formats, CommandLineOfAFormat, ::testing::ValuesIn(chosenFormats),
                         [](const ::testing::TestParamInfo<ChosenFormat>& info) {
                             return std::string(info.param.entry);
                         });

}  // namespace
