#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "engine/Generators.h"
#include "engine/RandomSource.h"
#include "engine/Result.h"
#include "engine/TableId.h"
#include "engine/Workbench.h"
#include "output/OutputOptions.h"
#include "windows/SineformLayout.h"
#include "windows/WindowServices.h"

// The main window: a view of its workbench, which owns the tables, their parameter sets and
// ready flags. Each handler reads the fields, calls the workbench and shows the outcome; the
// export renders C with the options its buttons choose and keeps the last text.
class Sineform : public QWidget {
    Q_OBJECT

public:
    Sineform(WindowServices& services, RandomSource& random, QWidget* parent = nullptr);

    // Start-up after the about window: the degree factor, the ready flags, centring.
    void Form_Load();

    const Workbench& workbench() const { return workbench_; }
    const std::string& saveName() const { return saveName_; }
    const std::string& outText() const { return outText_; }

private:
    // The fields and preview box of a side.
    const SideFieldBoxes& fieldsOf(Side side) const;
    PictureBox& boxOf(TableId table);

    // Shows what an operation did: boxes, error window, labels and fields.
    void showOutcome(const Outcome& outcome);
    void drawC();

    void runGenerator(Side side, Generator generator);

    // The output options of the Option1 and Option2 groups and Text11 as they stand now.
    OutputOptions outputOptions() const;

    // Renders tableC with those options into text.
    Result makefile(std::string& text);

    // Runs an export; one that cannot get the memory for its text says so in the error window.
    void exportGuarded(const std::function<Result()>& exportText);

    void Command1_Click();   // "A+B"
    void Command2_Click();   // "A-B"
    void Command3_Click();   // "B-A"
    void Command4_Click();   // "MIX"
    void Command5_Click();   // "A"
    void Command6_Click();   // "B"
    void Command7_Click();   // "Sine" A
    void Command8_Click();   // "Sine" B
    void Command9_Click();   // "<- A"
    void Command10_Click();  // "B ->"
    void Command11_Click();  // "Save To File"
    void Command12_Click();  // "Save To Clipboard"
    void Command13_Click();  // "About"
    void Command14_Click();  // "About"
    void Command15_Click();  // "A+B/2"
    void Command16_Click();  // "RND" A
    void Command17_Click();  // "RND" B
    void Command18_Click();  // "True RND" A
    void Command19_Click();  // "True RND" B
    void Option2_Click();

    WindowServices& services_;
    Workbench workbench_;
    std::string outText_;
    std::string saveName_;
    SineformControls controls_;
};
