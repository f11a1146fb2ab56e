#pragma once

#include <span>
#include <string>

#include "cli/Command.h"
#include "engine/Table.h"
#include "engine/TextMaker.h"
#include "output/AssemblerSyntax.h"
#include "output/SizedTable.h"

// The values of C that its text holds: the whole part of the count, never past the table.
std::span<const double> valuesOfC(const DoubleTable& tableC, float count);

// The syntax of the sized text: the preset's, or without one the window's DC.B, DC.W and DC.L
// in the first column; then the command's own directive, indent, hexadecimal style and comment.
AssemblerSyntax sizedSyntax(const OutputOptions& output);

// Whether the sized text can be written whatever the values: the syntax has a directive for the
// size (for the signedness given, or for either) and makeSizedText takes the indent; the message
// names the preset or the directive.
Result checkSizedText(const OutputOptions& output);

// C's values as whole numbers of the size, then as text in the syntax, header and label first,
// or as raw bytes; outTable keeps the whole numbers, for --stats. A number the size cannot hold
// fails with "--size byte: value 300 at index 17 does not fit an unsigned byte", a text the
// preset cannot write with the preset named.
TextMaker sizedOutput(const OutputOptions& output, std::string header, SizedTable& outTable);
