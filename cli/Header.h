#pragma once

#include <cstdint>
#include <string>

#include "cli/Command.h"

// The command that makes the same output again, its arguments quoted for a POSIX shell and
// joined by spaces.
std::string headerCommand(const Command& command, std::uint32_t seed);

// The --header line of the window's text: the comment text, a space and the command, then a
// line feed.
std::string headerLine(const Command& command, std::uint32_t seed);
