#pragma once

#include <span>
#include <string>

// A command's words as one line that a POSIX shell splits back into the same words: each quoted
// only where the shell would read it otherwise, joined by spaces. The --header line and the
// window's "Copy Command Line" both write commands this way.
std::string shellLine(std::span<const std::string> words);
