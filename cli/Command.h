#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "cli/Step.h"
#include "engine/Generators.h"
#include "output/Formats.h"
#include "output/OutputOptions.h"

// A command line read into plain values: the steps in the order given, then the output: what C
// becomes, where it goes, and whether the command's header line and the statistics go with it.
struct Command {
    std::vector<Step> steps;
    std::optional<std::uint32_t> seed;
    SineAngles angles = SineAngles::Accumulated;
    OutputOptions output;
    bool header = false;
    bool stats = false;
    std::string destination = "-";  // a file name, or "-" for standard output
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

// Reads the arguments; --format picks a row of the format table.
ParsedCommand parseCommand(int argc, const char* const* argv,
                           std::span<const Format> formatTable = formats());

// An option as a shell completes it: its names ("-o", "--output"), what its value is called
// (empty for a flag) and the words the value can be or begin with (none: any text).
struct OptionWords {
    std::vector<std::string> names;
    std::string valueName;
    std::vector<std::string> words;
};

// Every option parseCommand reads, in the order they are added.
std::vector<OptionWords> commandOptions(std::span<const Format> formatTable = formats());

// The arguments that make the same output again, program name first: the steps as written,
// every option that shapes the output and is not its default, and the seed when a step draws
// from it or one was given; never -o or --stats, which change only where things go. Parsing
// them gives back the same arguments.
std::vector<std::string> commandArguments(const Command& command, std::uint32_t seed);

// The option that names the number form in messages: "--form rounded", "--form double".
std::string formOption(NumberForm form, bool doublePrecision = false);
