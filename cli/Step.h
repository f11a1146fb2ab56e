#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/Combine.h"
#include "engine/Generators.h"
#include "engine/Result.h"
#include "engine/SideFields.h"
#include "engine/Workbench.h"

// "Sine", "RND" or "True RND" of a side, or one of the command line's waves or its shuffle, from
// the texts of its five fields.
struct GenerateStep {
    Side side = Side::A;
    Generator generator = Generator::Sine;
    SideFields fields;
};

// A side from a formula over the texts of its five fields.
struct FormulaStep {
    Side side = Side::A;
    SideFields fields;
    std::string formula;
};

// "A" or "B": C becomes a copy of the side.
struct CopyStep {
    Side side = Side::A;
};

// "A+B", "A-B", "B-A", "A+B/2" or "MIX".
struct CombineStep {
    Combination combination = Combination::Sum;
};

// C from a formula over A and B.
struct FormulaCombineStep {
    std::string formula;
};

// "<- A" or "B ->": the side becomes a copy of C.
struct TransferStep {
    Side side = Side::A;
};

using StepAction = std::variant<GenerateStep, FormulaStep, CopyStep, CombineStep,
                                FormulaCombineStep, TransferStep>;

// One button of the window as the command line gives it: the option, its value as written (empty
// for --to-a and --to-b) and what it does.
struct Step {
    std::string option;
    std::string value;
    StepAction action;

    // "--a sine:0,359,256,0,63", as messages name the step; a long value is cut.
    std::string written() const;
};

// The step as a message names it among steps in all: "--c a+b (step 3 of 10000)", the position
// counted from 1 and left out when it is the only step.
std::string stepInMessage(const Step& step, std::size_t position, std::size_t steps);

// Reads the value of --a or --b, GEN:START,END,COUNT,MIN,MAX or
// expr:START,END,COUNT,MIN,MAX:FORMULA (everything after the second colon); the texts stay as
// written, and each of the five is empty or a number.
Result readGenerateStep(Side side, const std::string& value, StepAction& action);

// Reads the value of --c: a, b, a+b, a-b, b-a, a+b/2, mix or expr:FORMULA.
Result readCombineStep(const std::string& value, StepAction& action);

// What a value of --a or --b begins with: each generator's name and its colon, "sine:", and
// "expr:" of a formula.
std::vector<std::string> generatorPrefixes();

// The values of --c, and "expr:", which a formula follows.
std::vector<std::string> combinationNames();

// Whether the step draws from the random source.
bool drawsRandom(const Step& step);

// Whether the step may read the side's table: every step over that side or over both.
bool mayReadSide(const Step& step, Side side);
