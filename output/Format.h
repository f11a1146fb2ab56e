#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/Result.h"
#include "output/OutputOption.h"
#include "output/OutputOptions.h"
#include "output/PieceSink.h"
#include "output/numbers/WholeNumbers.h"

// What a format writes from: C's values, and with a size the same values as whole numbers,
// each worked out as it is written.
struct FormatInput {
    std::span<const double> values;
    const OutputOptions& options;
    const SizedNumbers* numbers = nullptr;  // null without a size
};

// Whether a format takes whole numbers of a size, values without one, or either.
enum class SizeNeed { Required, Refused, Either };

// One way out for table C: a row of the format table. A row has writePieces, write or both.
struct Format {
    std::string_view name;     // as --format names it
    std::string_view summary;  // one line for --help
    SizeNeed size = SizeNeed::Either;
    bool binary = false;  // bytes rather than text: never onto a terminal
    // The options the format has a use for; any other given is refused before the check.
    OptionSet takes = {};
    // What the format refuses of the values of the options it takes, before any table is made.
    Result (*check)(const OutputOptions& options) = nullptr;
    // Where the format has it: the whole output made at once, taken in place of the joined
    // pieces by a caller that wants it whole. A failure leaves out as it was.
    Result (*write)(const FormatInput& input, std::string& out) = nullptr;
    // The output in pieces made on every core, handed to the sink as they are made once nothing
    // can refuse them. A failure comes before the sink starts.
    Result (*writePieces)(const FormatInput& input, PieceSink& sink) = nullptr;
    // Without a size, the window's number forms as text, whose statistics are the forms' own.
    bool formText = false;
};
