#pragma once

#include <span>
#include <string>

#include "engine/Result.h"
#include "engine/Table.h"
#include "output/Format.h"
#include "output/Formats.h"
#include "output/OutputOptions.h"
#include "output/OutputStats.h"

// The values of C that its output holds: the whole part of the count, never past the table.
std::span<const double> valuesOfC(const DoubleTable& tableC, double count);

// Whether the format the options name takes them, whatever the values: the row is in the table,
// takes or refuses a size as it must, has a use for every option given ("--format mem takes no
// --per-line"), no two of them contradict, and its own check passes.
Result checkOutput(const OutputOptions& options, std::span<const Format> formatTable = formats());

// Renders C's values in the format the options name. With a size the values become whole
// numbers of it first, the Integer form's floors in place of the values. A failure carries its
// message and leaves out as it was: a value the form or the size cannot hold, a text the syntax
// cannot write, or too little memory. With stats, they are filled from what was written, the
// errors measured against exactValues (C's values themselves where none are given).
Result renderTable(std::span<const double> valuesOfC, const OutputOptions& options,
                   std::string& out);
Result renderTable(std::span<const double> valuesOfC, const OutputOptions& options,
                   std::span<const Format> formatTable, std::string& out,
                   OutputStats* stats = nullptr, std::span<const double> exactValues = {});

// Renders as renderTable does into the sink. A format that makes its output in pieces hands them
// on as they are made, the sink taking one while the next are made; any other hands its whole
// output as one. Every refusal comes before the sink starts, so a refused output reaches
// nothing; a false from the sink ends the rendering, and the sink knows why.
Result renderPieces(std::span<const double> valuesOfC, const OutputOptions& options,
                    std::span<const Format> formatTable, PieceSink& sink,
                    OutputStats* stats = nullptr, std::span<const double> exactValues = {});
