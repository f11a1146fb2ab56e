#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Ends the run with a report when an invariant does not hold, in every build type.
void require(bool holds, std::string_view what);

// Whether a message is one a generator click, a combination or an export may show.
bool isGeneratorMessage(const std::string& message);
bool isCombinationMessage(const std::string& message);

// The number of numbers in an assembler text, checking the layout: each line the directive
// text (its space included) and up to eight numbers with their sign position, ", " between
// them, a line feed after every eighth. Ends the run if the text is malformed.
std::size_t countNumbers(std::string_view text, std::string_view directive);
