#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/Generators.h"
#include "engine/ParamSet.h"
#include "engine/Table.h"

// The table sizes every operation is measured at: the default count, a large one, the largest.
void tableSizes(benchmark::internal::Benchmark* benchmark);

// The sizes of the formula step and of its compiled loop: 65,536 and 1,048,576 values.
void formulaSizes(benchmark::internal::Benchmark* benchmark);

// The formula the formula step is timed with, over the fields 0, 360, COUNT, 0, 255.
inline constexpr const char* formulaSine = "mid + range/2*sin(r)";

// Reports the time per value (the "per_value" counter) and the values processed per second.
void reportPerValue(benchmark::State& state, std::int64_t values);

// The degree factor the program sets at start-up.
inline constexpr float degToRad = degreeFactor;

// The parameters of side A with its default fields and the given count: 0 to 359 degrees, 0 to 63.
ParamSet sineParams(float count);

// Side A's default sine wave with the given number of values.
SingleTable sineTable(std::int64_t values);

// Table C as the button "A" makes it from sineTable.
DoubleTable sineTableC(std::int64_t values);
