#pragma once

#include <cstdint>
#include <string>

#include "cli/Command.h"

// The --header line: the comment text, a space and the command that makes the same text again,
// its arguments quoted for a POSIX shell, then a line feed.
std::string headerLine(const Command& command, std::uint32_t seed);
