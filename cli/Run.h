#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "cli/Command.h"
#include "output/Formats.h"

// How a run ended: its exit status and, unless it succeeded, the message for standard error.
struct RunEnd {
    int status = 0;
    std::string message;
};

// Runs the steps in order on a workbench whose random steps draw from one generator seeded
// with seed, then writes C in the format the command names. The first step that fails ends the
// run and nothing is written.
RunEnd runCommand(const Command& command, std::uint32_t seed,
                  std::span<const Format> formatTable = formats());
