#pragma once

#include <CLI/CLI.hpp>
#include <span>
#include <string>
#include <vector>

#include "output/Format.h"

// What the parser refused, said in the program's own words: an unknown option with the nearest
// option ("--fromat: unknown option; did you mean --format?"), words no option takes in the order
// given, an option without its value or given twice. The program's own refusals, and those that
// already name both options ("--bits requires --size"), stay as they are.
std::string parseMessage(const CLI::ParseError& error, const std::vector<std::string>& extras,
                         std::span<const Format> formatTable);
