#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/Result.h"

// Writes the joined pieces to standard output for "-", else makes them the whole content of the
// file through the file writer, so a failure leaves an old file whole. A failure names where it
// was writing and gives the system's reason: "table.inc: Permission denied".
Result writeOutput(const std::string& destination, std::span<const std::string_view> pieces);
