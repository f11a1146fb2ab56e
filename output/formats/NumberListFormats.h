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

inline constexpr Format csvFormat{"csv",
                                  "a header line index,LABEL, then a line index,number each",
                                  SizeNeed::Either,
                                  false,
                                  {OutputOption::Label},
                                  &checkCsv,
                                  nullptr,
                                  &writeCsvPieces,
                                  true};
inline constexpr Format listFormat{"list",
                                   "the numbers alone, one a line",
                                   SizeNeed::Either,
                                   false,
                                   {},
                                   nullptr,
                                   nullptr,
                                   &writeListPieces,
                                   true};
