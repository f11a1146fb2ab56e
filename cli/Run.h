#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "cli/Command.h"
#include "output/Formats.h"
#include "output/OutputStats.h"
#include "output/PieceSink.h"

// How a run ended: its exit status and, unless it succeeded, the message for standard error.
struct RunEnd {
    int status = 0;
    std::string message;
};

// Runs the steps in order on a workbench whose random steps draw from one generator seeded
// with seed, and renders C into the sink in the format the command names; with stats, they are
// filled from what was rendered. The first step that fails ends the run before the sink starts.
RunEnd renderCommand(const Command& command, std::uint32_t seed,
                     std::span<const Format> formatTable, PieceSink& sink,
                     OutputStats* stats = nullptr);

// Renders as renderCommand does into the command's destination, piece by piece, and writes the
// statistics after it when asked; nothing is written when a step or the rendering fails.
RunEnd runCommand(const Command& command, std::uint32_t seed,
                  std::span<const Format> formatTable = formats());
