#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/Step.h"
#include "engine/Generators.h"
#include "output/HexNumber.h"
#include "output/NumberForm.h"
#include "output/SizedBytes.h"
#include "output/SizedTable.h"
#include "output/SizedText.h"

// The directive of the window's text, and of sized text without a preset: DC.B, DC.W, DC.L.
inline constexpr const char* windowDirective = "DC.B";
inline constexpr const char* windowComment = ";";

// Whole numbers of one size instead of the window's number text: --size and what needs it.
struct SizedOptions {
    SizeOptions numbers;  // --size, --signed or --unsigned, --overflow
    std::string preset;   // empty for none
    bool hex = false;
    std::optional<HexStyle> hexStyle;
    std::size_t perLine = defaultPerLine;
    bool binary = false;  // the raw bytes instead of text
    std::optional<ByteOrder> byteOrder;
};

// How C is written and where it goes. An option left empty takes its default: the window's
// for its number forms, the preset's or the window's for sized text.
struct OutputOptions {
    NumberForm form = NumberForm::Rounded;
    std::optional<std::string> directive;  // written followed by one space
    std::optional<std::string> indent;     // before each directive
    std::string label;                     // a line of its own before the data; none when empty
    bool header = false;
    std::optional<std::string> comment;  // what starts the --header line
    std::optional<SizedOptions> sized;
    bool stats = false;
    std::string destination = "-";  // a file name, or "-" for standard output
};

// A command line read into plain values: the steps in the order given, then the output.
struct Command {
    std::vector<Step> steps;
    std::optional<std::uint32_t> seed;
    SineAngles angles = SineAngles::Accumulated;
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

// The arguments that make the same output again, program name first: the steps as written,
// every option that shapes the output and is not its default, and the seed when a step draws
// from it or one was given; never -o or --stats, which change only where things go. Parsing
// them gives back the same arguments.
std::vector<std::string> commandArguments(const Command& command, std::uint32_t seed);

// The option that names the number form in messages: "--form rounded".
std::string formOption(NumberForm form);

// The option that names the size in messages: "--size byte".
std::string sizeOption(WholeSize size);
