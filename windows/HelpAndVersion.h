#pragma once

#include <optional>

// Answers --help and --version on standard output before any window, so that they need no
// display; gives the exit status when it answered, else nothing and the window starts.
std::optional<int> answerHelpOrVersion(int argc, char* argv[]);
