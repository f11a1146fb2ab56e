#pragma once

// Table C as a NumPy array file, format 1.0: whole numbers of a size, or C's values as doubles
// or singles.

#include "engine/Result.h"
#include "output/Format.h"
#include "output/OutputOptions.h"

Result checkNpy(const OutputOptions& options);
Result writeNpyPieces(const FormatInput& input, PieceSink& sink);

inline constexpr Format npyFormat{
    .name = "npy",
    .summary = "a NumPy array: whole numbers of the size, else doubles, or singles",
    .binary = true,
    .check = &checkNpy,
    .writePieces = &writeNpyPieces};
