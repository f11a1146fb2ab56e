#pragma once

#include <array>
#include <string>

#include "engine/SideFields.h"
#include "engine/Workbench.h"
#include "fakes/ScriptedRandomSource.h"
#include "fuzz/Script.h"

// The main window's workbench driven as its clicks drive it, with the window's field texts and
// the real preview drawn onto a recording surface; after each step the invariants of the state
// it leaves are checked.
class Session {
public:
    Session();
    void run(const Step& step);

private:
    void generate(Side side, int generator);
    void copy(Side side);
    void combine(int combination);
    void transfer(Side side);
    void exportText(int form, int directive);

    // Draws what the outcome asks for, as the window does, and checks the drawing.
    void show(const Outcome& outcome);

    SeededRandomSource random_{0};
    Workbench workbench_{random_};
    std::string outText_;  // the last text exported, as the window keeps it
    std::array<SideFields, 2> fields_;
    std::string custom_ = "dc.w";
};
