#pragma once

#include <benchmark/benchmark.h>

#include "engine/Combine.h"
#include "engine/Generators.h"
#include "output/numbers/NumberForm.h"

// The operations that are timed both plainly and in the state the window leaves them in, and the
// bare sine loop that bounds the sine fill. Each iteration begins with `begin`, so that it finds
// the vector registers as the setting under test has them; state.range(0) is the number of values.
// Each operation runs once before the timing, so that its tables are allocated and touched, as
// the buffers of the bare loops are.
using IterationStart = void (*)();

// Leaves the registers as the benchmark program has them.
inline void asTheyAre() {}

// The engine's part of a generator click on the defaults of A; the unique fill over twice as many
// whole numbers as values.
void timeGenerator(benchmark::State& state, Generator generator, IterationStart begin);

// The same in the table's precision, float or double, its angles found as given; the command
// line's double tables take the exact angles.
template <typename Real>
void timeGeneratorOf(benchmark::State& state, Generator generator, SineAngles angles,
                     IterationStart begin);

void timeCopyToC(benchmark::State& state, IterationStart begin);
void timeCombine(benchmark::State& state, Combination combination, IterationStart begin);
void timeTransferFromC(benchmark::State& state, IterationStart begin);
void timeMakefile(benchmark::State& state, NumberForm form, IterationStart begin);
void timeBareSine(benchmark::State& state, IterationStart begin);
