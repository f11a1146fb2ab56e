#pragma once

// Table C as plain lists of its numbers, one a line, for spreadsheets, scripts and the shell:
// CSV with an index column, and the numbers alone.

#include "engine/Result.h"
#include "output/Format.h"
#include "output/OutputOptions.h"

// The CSV's column is named by a label that is a name, or "value".
Result checkCsv(const OutputOptions& options);
Result writeCsvPieces(const FormatInput& input, PieceSink& sink);
Result writeListPieces(const FormatInput& input, PieceSink& sink);

inline constexpr Format csvFormat{
    .name = "csv",
    .summary = "a header line index,LABEL, then a line index,number each",
    .takes = {OutputOption::Label},
    .check = &checkCsv,
    .writePieces = &writeCsvPieces,
    .formText = true};
inline constexpr Format listFormat{.name = "list",
                                   .summary = "the numbers alone, one a line",
                                   .writePieces = &writeListPieces,
                                   .formText = true};
