#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/Result.h"
#include "output/Format.h"

// Writes the joined pieces to standard output for "-", else makes them the whole content of the
// file through the file writer, so a failure leaves an old file whole. A failure names where it
// was writing and gives the system's reason: "table.inc: Permission denied".
Result writeOutput(const std::string& destination, std::span<const std::string_view> pieces);

// Raw bytes would garble a terminal, so, as gzip does, a binary format's output to standard
// output is refused while that is a terminal: "--binary: standard output is a terminal: ...",
// "--format wav: ...".
Result checkBinaryDestination(const Format* format, const std::string& destination);
