#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/Result.h"
#include "output/PieceSink.h"
#include "output/numbers/NumberForm.h"

// Every line of the text holds this many numbers but the last, which may hold fewer.
inline constexpr std::size_t numbersPerLine = 8;

// Builds the assembler text of C's values: lines of the directive and up to eight numbers.
// The directive is written as given, its trailing space included. On a value the form cannot
// hold it fails with its message and leaves outText as it was; so does running out of memory,
// with std::bad_alloc.
Result makefile(std::span<const double> values, NumberForm form, const std::string& directive,
                std::string& outText);

// The same text of the values in pieces made on every core, `before` ahead of the first line
// and `after` behind the last, handed to the sink in order as they are made. A value the form
// cannot hold fails before the sink starts.
Result makefilePieces(std::span<const double> values, NumberForm form, const std::string& directive,
                      std::string_view before, std::string_view after, PieceSink& sink);
