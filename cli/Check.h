#pragma once

#include <cstdint>
#include <span>

#include "cli/Command.h"
#include "cli/Run.h"
#include "output/Formats.h"

// --check FILE: makes the table the command describes, or where it names no step the one FILE's
// own --header line describes, and compares it with FILE byte for byte, writing nothing. It ends
// with exitSuccess when they are the same, exitDiffers with the first difference when they are
// not, and exitUsage when FILE cannot be read or its header line names no command of ours.
RunEnd runCheck(const Command& command, std::uint32_t seed, std::span<const Format> formatTable);
