#pragma once

#include <string>

#include "engine/Result.h"
#include "output/Format.h"
#include "output/OutputOptions.h"

// Wider numbers than bytes need a byte order: the options' own or the preset's.
Result checkBinary(const OutputOptions& options);

// Each whole number in its size and the byte order, one after another, in pieces made on every
// core, handed to the sink as they are made.
Result writeBinaryPieces(const FormatInput& input, PieceSink& sink);

inline constexpr Format binaryFormat{.name = "bin",
                                     .summary = "the raw bytes of the whole numbers (as --binary)",
                                     .size = SizeNeed::Required,
                                     .binary = true,
                                     .takes = {OutputOption::Preset, OutputOption::ByteOrder},
                                     .check = &checkBinary,
                                     .writePieces = &writeBinaryPieces};
