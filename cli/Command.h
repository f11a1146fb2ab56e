#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/Step.h"
#include "output/NumberForm.h"

// How the text of C is written and where it goes.
struct OutputOptions {
    NumberForm form = NumberForm::Rounded;
    std::string directive = "DC.B";  // written followed by one space
    bool header = false;
    std::string comment = ";";
    std::string destination = "-";  // a file name, or "-" for standard output
};

// A command line read into plain values: the steps in the order given, then the output.
struct Command {
    std::vector<Step> steps;
    std::optional<std::uint32_t> seed;
    OutputOptions output;
};

// --help or --version: the text for standard output; the run ends there with success.
struct Printout {
    std::string text;
};

// A command line that cannot run: the message, without the program's name.
struct UsageError {
    std::string message;
};

using ParsedCommand = std::variant<Command, Printout, UsageError>;

ParsedCommand parseCommand(int argc, const char* const* argv);

// The arguments that make the same text again, program name first: the steps as written, every
// output option that is not the default but -o, and the seed when a step draws from it or one
// was given. Parsing them gives back the same arguments.
std::vector<std::string> commandArguments(const Command& command, std::uint32_t seed);

// The option that names the number form in messages: "--form rounded".
std::string formOption(NumberForm form);
