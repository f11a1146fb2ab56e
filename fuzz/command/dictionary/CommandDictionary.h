#pragma once

#include <span>
#include <string>

#include "cli/Command.h"

// The libFuzzer dictionary of the command target, whose arguments are NUL-separated: each entry a
// NUL and then an option's name, a word its value can be or begin with, or a whole step, such as
// "\x00sine:0,360,256,0,63", so that a mutation inserts a complete argument.
std::string commandDictionary(std::span<const OptionWords> options);
