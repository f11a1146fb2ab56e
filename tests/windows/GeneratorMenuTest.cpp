// The context menus of A's and B's preview boxes: each entry fills its side as the command line's
// step of the same name does in the window's arithmetic, and "Formula..." asks for the formula.
#include <QClipboard>
#include <QGuiApplication>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cli/RunProgram.h"
#include "engine/MersenneRandomSource.h"
#include "windows/FormulaDialog.h"
#include "windows/WindowFixture.h"

namespace {

constexpr std::uint32_t seed = 2027;

// The random source, made before the window that draws from it, as one command-line run draws.
struct SeedHolder {
    SeedHolder() : seeded(Reseed::KeepSequence, seed) {}
    MersenneRandomSource seeded;
};

class GeneratorMenu : private SeedHolder, public WindowFixture {
protected:
    GeneratorMenu() : WindowFixture(seeded) {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    void choose(const std::string& box, const std::string& entry) {
        WindowFixture::choose(box, {entry});
    }

    void typeFields(int firstField, const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            type("Text" + std::to_string(firstField + static_cast<int>(i)), texts[i]);
    }

    FormulaDialog& formulaDialog() { return control<FormulaDialog>("FormulaDialog"); }

    // "Formula..." on the box, the formula typed into its line, then OK.
    void enterFormula(const std::string& box, const std::string& formula) {
        choose(box, "Formula...");
        EXPECT_TRUE(formulaDialog().isVisible());
        type("FormulaText", formula);
        click("FormulaOk");
        EXPECT_FALSE(formulaDialog().isVisible());
    }

    std::string clipboard() {
        click("Command12");
        std::string text = QGuiApplication::clipboard()->text().toStdString();
        if (text.empty() || text.back() != '\n')
            text += '\n';
        return text;
    }
};

TEST_F(GeneratorMenu, ListsTheGeneratorsOfBothSidesInOrder) {
    const std::vector<std::string> entries{"Cosine", "Triangle", "Saw",
                                           "Square", "Shuffle",  "Formula..."};
    for (const char* box : {"Picture1", "Picture3"}) {
        QMenu* menu = rightClick(box);
        ASSERT_NE(menu, nullptr) << box;
        EXPECT_EQ(entryTexts(*menu), entries) << box;
        menu->hide();
    }
}

struct Entry {
    const char* name;
    const char* entry;    // the menu's text
    const char* side;     // "a" or "b"
    const char* step;     // the command line's step, GEN:FIELDS
    const char* formula;  // for "Formula..."
};

void PrintTo(const Entry& entry, std::ostream* out) {
    *out << entry.name;
}

class MenuEntry : public GeneratorMenu, public ::testing::WithParamInterface<Entry> {};

// The fields of a step, START,END,COUNT,MIN,MAX, in order.
std::vector<std::string> fieldsOf(const std::string& step) {
    std::vector<std::string> fields;
    std::string rest = step.substr(step.find(':') + 1) + ",";
    for (std::size_t comma; (comma = rest.find(',')) != std::string::npos; rest.erase(0, comma + 1))
        fields.push_back(rest.substr(0, comma));
    return fields;
}

TEST_P(MenuEntry, FillsItsSideAsTheCommandLineInSinglePrecision) {
    const Entry& entry = GetParam();
    const bool sideA = std::string(entry.side) == "a";
    std::string step = entry.step;
    if (*entry.formula != '\0')
        step += std::string(":") + entry.formula;
    const ProgramRun command = runTable({"--precision", "single", std::string("--") + entry.side,
                                         step, "--c", entry.side, "--seed", std::to_string(seed)});
    ASSERT_EQ(command.status, 0) << command.err;

    typeFields(sideA ? 1 : 6, fieldsOf(entry.step));
    const std::string box = sideA ? "Picture1" : "Picture3";
    if (*entry.formula != '\0')
        enterFormula(box, entry.formula);
    else
        choose(box, entry.entry);
    EXPECT_EQ(shownError(), std::nullopt);
    click(sideA ? "Command5" : "Command6");
    EXPECT_EQ(clipboard(), command.out);
}

const Entry entries[] = {
    {"CosineA", "Cosine", "a", "cosine:0,360,64,0,255", ""},
    {"TriangleA", "Triangle", "a", "triangle:0,720,100,-128,127", ""},
    {"SawA", "Saw", "a", "saw:45,405,33,0,1", ""},
    {"SquareA", "Square", "a", "square:0,360,40,-1,1", ""},
    {"ShuffleA", "Shuffle", "a", "shuffle:0,0,64,0,64", ""},
    {"CosineB", "Cosine", "b", "cosine:10,370,17,-5.5,5.5", ""},
    {"TriangleB", "Triangle", "b", "triangle:0,360,256,0,63", ""},
    {"SawB", "Saw", "b", "saw:0,360,256,0,63", ""},
    {"SquareB", "Square", "b", "square:90,450,20,0,15", ""},
    {"ShuffleB", "Shuffle", "b", "shuffle:0,0,100,-50,200", ""},
    {"FormulaA", "Formula...", "a", "expr:0,360,50,0,100", "mid + range/2*sin(r)^3"},
    {"FormulaOfIndexB", "Formula...", "b", "expr:0,0,16,0,16", "k*k - n"},
};

INSTANTIATE_TEST_SUITE_P(Entries, MenuEntry, ::testing::ValuesIn(entries),
                         [](const ::testing::TestParamInfo<Entry>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GeneratorMenu, RefusesAFieldAsTheSineButtonDoes) {
    typeFields(1, {"0", "360", "0", "0", "63"});
    click("Command7");
    const std::optional<std::string> sineError = shownError();
    ASSERT_TRUE(sineError.has_value());
    const QImage cleared = previewImage("Picture1");

    for (const char* entry : {"Cosine", "Shuffle"}) {
        services.errorWindow()->close();
        typeFields(1, {"0", "360", "64", "0", "63"});
        click("Command7");
        typeFields(1, {"0", "360", "0", "0", "63"});
        choose("Picture1", entry);
        EXPECT_EQ(shownError(), sineError) << entry;
        EXPECT_EQ(form.workbench().ready(Side::A), 0) << entry;
        EXPECT_EQ(previewImage("Picture1"), cleared) << entry;
    }
}

TEST_F(GeneratorMenu, ABadFormulaShowsTheParsersReasonAndChangesNothing) {
    typeFields(1, {"0", "360", "32", "0", "63"});
    click("Command7");
    click("Command5");
    const QImage drawnA = previewImage("Picture1");
    const QImage drawnC = previewImage("Picture2");
    const SingleTable tableA = form.workbench().table(Side::A);
    const ProgramRun command = runTable({"--a", "expr:0,360,32,0,63:sin(r", "--c", "a"});
    ASSERT_EQ(command.status, 2);

    enterFormula("Picture1", "sin(r");
    const std::optional<std::string> error = shownError();
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(command.err.ends_with(": " + *error + "\n")) << command.err << " vs " << *error;
    EXPECT_EQ(form.workbench().ready(Side::A), 1);
    EXPECT_TRUE(form.workbench().table(Side::A) == tableA);
    EXPECT_EQ(previewImage("Picture1"), drawnA);
    EXPECT_EQ(previewImage("Picture2"), drawnC);
    EXPECT_EQ(text("Text3"), "32");
}

TEST_F(GeneratorMenu, KeepsTheLastFormulaOfEachSideAndCancelChangesNothing) {
    typeFields(1, {"0", "360", "8", "0", "8"});
    typeFields(6, {"0", "360", "8", "0", "8"});
    enterFormula("Picture1", "k");
    enterFormula("Picture3", "n - k");

    choose("Picture1", "Formula...");
    EXPECT_EQ(text("FormulaText"), "k");
    type("FormulaText", "k * 2");
    click("FormulaCancel");
    EXPECT_FALSE(formulaDialog().isVisible());

    choose("Picture3", "Formula...");
    EXPECT_EQ(text("FormulaText"), "n - k");
    click("FormulaCancel");
    choose("Picture1", "Formula...");
    EXPECT_EQ(text("FormulaText"), "k") << "a cancelled formula is not kept";
    click("FormulaCancel");

    click("Command5");
    const ProgramRun command =
        runTable({"--precision", "single", "--a", "expr:0,360,8,0,8:k", "--c", "a"});
    EXPECT_EQ(clipboard(), command.out);
}

}  // namespace
