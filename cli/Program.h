#pragma once

#include <span>

#include "output/Formats.h"

// The whole of tarvenna-table: reads the arguments, runs the steps, writes C in one of the
// formats of the table and reports a failure on standard error; returns the exit status.
int runProgram(int argc, const char* const* argv, std::span<const Format> formatTable);
