#pragma once

#include <cstddef>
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

// The program's name, as the parser and the --header line write it.
inline constexpr const char* programName = "tarvenna-table";

// The arithmetic of the tables: the window's, in single precision, or exact, in double.
enum class Precision { Single, Double };

// A --seed after the first: the random source starts again from seed before steps[step].
struct SeedAt {
    std::size_t step = 0;
    std::uint32_t seed = 0;
};

// A command line read into plain values: the steps in the order given, then the output: what C
// becomes, where it goes or the file it is checked against, and whether the command's header line
// and the statistics go with it. The precision and the angles are those given, if any;
// commandPrecision and commandSweep say what the run uses.
struct Command {
    std::vector<Step> steps;
    std::optional<std::uint32_t> seed;  // the first --seed, wherever it stands: the run's
    std::vector<SeedAt> reseeds;
    std::optional<Precision> precision;
    std::optional<SineAngles> angles;
    AngleEnd end = AngleEnd::Excluded;
    OutputOptions output;
    bool header = false;
    bool stats = false;
    std::string destination = "-";     // a file name, or "-" for standard output
    std::optional<std::string> check;  // the file to compare the table with, instead of writing
};

// The precision the run uses: the one given, else single for the window's own text (no size, the
// text format, one of the window's four forms), so that it stays the window's byte for byte, and
// double for everything the window cannot make.
Precision commandPrecision(const Command& command);

// The angles of a precision when none are given: the window adds its angles up in single
// precision; exact tables work each one out.
SineAngles defaultAngles(Precision precision);

// How the run's fills sweep their angles: the angles given, else those of the precision
// (accumulated in single, as the window adds them up; exact in double), and the end given.
Sweep commandSweep(const Command& command);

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

// The option that names the number form in messages: "--form rounded", "--form double".
std::string formOption(NumberForm form, bool doublePrecision = false);
