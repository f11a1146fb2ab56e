#pragma once

#include <vector>

#include "bench/SummaryReporter.h"

// Every operation timed in the window's register state against itself in the plain one.
std::vector<Comparison> inWindowComparisons();
