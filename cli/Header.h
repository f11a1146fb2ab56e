#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/Command.h"

// The command that makes the same output again, its arguments quoted for a POSIX shell and
// joined by spaces.
std::string headerCommand(const Command& command, std::uint32_t seed);

// The arguments that make the same output again, program name first: the steps as written,
// every option that shapes the output and is not its default, and the seed when a step draws
// from it or one was given; never -o or --stats, which change only where things go. Parsing
// them gives back the same arguments.
std::vector<std::string> commandArguments(const Command& command, std::uint32_t seed);
