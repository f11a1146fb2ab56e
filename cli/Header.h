#pragma once

#include <cstdint>
#include <string>

#include "cli/Command.h"

// The command that makes the same output again, its arguments quoted for a POSIX shell and
// joined by spaces.
std::string headerCommand(const Command& command, std::uint32_t seed);
