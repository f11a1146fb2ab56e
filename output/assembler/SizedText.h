#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Result.h"
#include "output/PieceSink.h"
#include "output/assembler/AssemblerSyntax.h"
#include "output/numbers/WholeNumbers.h"

inline constexpr std::size_t minPerLine = 1;
inline constexpr std::size_t maxPerLine = 1024;
inline constexpr std::size_t defaultPerLine = 8;

// Whether every assembler here reads the text as a label: a letter or _ first, then letters,
// digits and _; no dots, which some take for local labels.
bool isLabelName(std::string_view text);

struct SizedTextOptions {
    bool hex = false;  // in the syntax's hexadecimal style, else decimal
    std::size_t perLine = defaultPerLine;
    std::string label;   // a line of its own before the data; none when empty
    std::string header;  // comment lines before everything; none when empty
};

// Builds assembler source of the numbers: the header as comment lines, each line break in it
// starting another; the label; then lines of the indent, the directive of the numbers' size and
// signedness, one space and up to perLine numbers between separators. Every line ends in a line
// feed. Decimal numbers are plain ("-5", "300"); where the syntax takes no negative number a
// signed table is written as its two's complement. Fails, leaving outText as it was, on a
// perLine outside minPerLine ... maxPerLine, a label that is not a name, a size the syntax has no
// directive for, or an indent the syntax would read as a label.
Result makeSizedText(const SizedNumbers& numbers, const AssemblerSyntax& syntax,
                     const SizedTextOptions& options, std::string& outText);

// The same text, its lines made in pieces on every core and handed to the sink in order as they
// are made; makeSizedText is these pieces joined. What makeSizedText refuses fails here before
// the sink starts.
Result writeSizedTextPieces(const SizedNumbers& numbers, const AssemblerSyntax& syntax,
                            const SizedTextOptions& options, PieceSink& sink);
