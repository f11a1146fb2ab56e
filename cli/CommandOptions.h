#pragma once

#include <CLI/CLI.hpp>
#include <span>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "cli/NamedOptions.h"
#include "output/Formats.h"
#include "output/numbers/WholeNumbers.h"

// The texts of the steps, in the order given; they are read once parsing is done.
struct WrittenStep {
    std::string option;
    std::string value;
};

// The options that the parse or other options refer to, where the parser has them, and the
// size's options as they are read.
struct OutputParts {
    CLI::Option* size = nullptr;
    CLI::Option* preset = nullptr;
    CLI::Option* format = nullptr;
    CLI::Option* header = nullptr;
    CLI::Option* hex = nullptr;
    CLI::Option* directive = nullptr;
    CLI::Option* indent = nullptr;
    CLI::Option* label = nullptr;
    CLI::Option* perLine = nullptr;
    CLI::Option* binary = nullptr;
    CLI::Option* overflow = nullptr;
    SizeOptions sized;
};

// Whether the option is in the parser and the arguments gave it.
bool given(const CLI::Option* option);

// The command line, or the options of it the arguments name, group by group as --help lists
// them, writing into the steps, the command and its parts.
void addOptions(CLI::App& app, const NamedOptions& named, std::vector<WrittenStep>& written,
                Command& command, OutputParts& parts, std::span<const Format> formatTable);
