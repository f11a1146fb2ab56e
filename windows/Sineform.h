#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Generators.h"
#include "engine/RandomSource.h"
#include "engine/Result.h"
#include "engine/TableId.h"
#include "engine/Workbench.h"
#include "output/OutputOptions.h"
#include "windows/CommandRecipe.h"
#include "windows/FormatEntries.h"
#include "windows/OutputSettings.h"
#include "windows/SineformLayout.h"
#include "windows/WindowServices.h"

// The main window: a view of its workbench, which owns the tables, their parameter sets and
// ready flags. Each handler reads the fields, calls the workbench and shows the outcome; the
// export renders C with the options its buttons choose and keeps the last text.
class FormulaDialog;
class OutputOptionsDialog;
class QMenu;

class Sineform : public QWidget {
    Q_OBJECT

public:
    Sineform(WindowServices& services, RandomSource& random, QWidget* parent = nullptr);

    // Start-up after the about window: the degree factor, the ready flags, centring.
    void start();

    const Workbench& workbench() const { return workbench_; }
    const std::string& saveName() const { return saveName_; }
    const std::string& outText() const { return outText_; }

private:
    // The fields and preview box of a side.
    const SideFieldBoxes& fieldsOf(Side side) const;
    PictureBox& boxOf(TableId table);

    // Shows what an operation did: boxes, error window, labels and fields.
    void showOutcome(const Outcome& outcome);
    // Shows the outcome, and keeps the step in the recipe when it made its table.
    void showAndKeep(const Outcome& outcome, const std::function<void()>& keep);
    void drawC();

    void runGenerator(Side side, Generator generator);

    // The context menus of the preview boxes, each opened by a right-click on its box.
    void buildMenus();
    QMenu* buildGeneratorMenu(Side side);
    // "Formula...": the dialog asks for the side's formula, then formulaAccepted fills it; a
    // formula that does not compile goes to the error window and changes nothing.
    void askFormula(Side side);
    void formulaAccepted();
    void runFormula(Side side, const std::string& formula);
    QMenu* buildMenuC();

    // The options C is written with in that entry's format: the option buttons' for the
    // window's text, the output settings' for every other, each ending as the command line's.
    OutputOptions optionsFor(const FormatEntry& entry) const;
    void copyCommandLine();                 // "Copy Command Line"
    void copyAs(const FormatEntry& entry);  // "Copy As"
    void saveAs();                          // "Save As..."
    // Ctrl+S, Ctrl+Shift+C and Ctrl+Alt+C; the menu key and Shift+F10 open the menu of the box
    // under the pointer, and elsewhere the focused control's own.
    void buildShortcuts();
    // The tooltip of a preview box: the index under the pointer, its value, and for C the number
    // as the window's text writes it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::string valueTip(TableId table, int x);
    void openMenuByKey();
    // "Output Options...": the dialog shows the settings, and those accepted are kept.
    void askOutputOptions();
    void outputOptionsAccepted();

    // The output options of the Option1 and Option2 groups and Text11 as they stand now.
    OutputOptions outputOptions() const;

    // Renders tableC with those options into text.
    Result makefile(std::string& text);

    // Runs an export; one that cannot get the memory for its text says so in the error window.
    void exportGuarded(const std::function<Result()>& exportText);

    void sineA();            // Command7 "Sine"
    void sineB();            // Command8 "Sine"
    void freeRandomA();      // Command16 "RND"
    void freeRandomB();      // Command17 "RND"
    void uniqueRandomA();    // Command18 "True RND"
    void uniqueRandomB();    // Command19 "True RND"
    void copyAToC();         // Command5 "A"
    void copyBToC();         // Command6 "B"
    void sumToC();           // Command1 "A+B"
    void aMinusBToC();       // Command2 "A-B"
    void bMinusAToC();       // Command3 "B-A"
    void meanToC();          // Command15 "A+B/2"
    void mixToC();           // Command4 "MIX"
    void transferToA();      // Command9 "<- A"
    void transferToB();      // Command10 "B ->"
    void saveToFile();       // Command11 "Save To File"
    void saveToClipboard();  // Command12 "Save To Clipboard"
    void showAbout();        // Command13 and Command14 "About"
    // Text11 takes a directive only while Option2's "Custom" is chosen.
    void enableCustomDirective();

    WindowServices& services_;
    RandomSource& random_;
    Workbench workbench_;
    CommandRecipe recipe_;
    std::string outText_;
    std::string saveName_;
    SineformControls controls_;
    FormulaDialog* formulaDialog_ = nullptr;
    Side formulaSide_ = Side::A;
    std::array<std::string, 2> lastFormula_;  // of A and B
    std::vector<FormatEntry> formatEntries_ = formatEntries();
    OutputSettings settings_;
    OutputOptionsDialog* optionsDialog_ = nullptr;
    std::size_t saveAsFilter_ = 0;
};
