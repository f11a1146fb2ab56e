#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

// Splits a line into words as a POSIX shell reads the quoting that the --header line writes:
// blanks between words, single quotes around a word with anything in it, and \' for a quote
// between two quoted parts. A double quote, $ or ` is refused rather than read differently.
Result readShellWords(std::string_view line, std::vector<std::string>& words);
