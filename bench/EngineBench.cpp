// The engine's part of the generator, combination and transfer buttons.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "bench/Operations.h"
#include "engine/FormulaTable.h"
#include "engine/Parallel.h"

namespace {

// The fills on every core are timed by the clock: the benchmark's CPU time counts only the
// calling thread's share of the work.
void onAllCores(benchmark::internal::Benchmark* benchmark) {
    tableSizes(benchmark);
    benchmark->UseRealTime();
}

void sineFill(benchmark::State& state) {
    timeGenerator(state, Generator::Sine, asTheyAre);
}
BENCHMARK(sineFill)->Apply(onAllCores);

// The command line's double fill: a table of doubles, each angle startAngle + k x step.
void sineFillDouble(benchmark::State& state) {
    timeGeneratorOf<double>(state, Generator::Sine, SineAngles::Exact, asTheyAre);
}
BENCHMARK(sineFillDouble)->Apply(onAllCores);

// The exact angles in a table of singles, to tell what the angles cost from what the doubles do.
void sineFillExactSingle(benchmark::State& state) {
    timeGeneratorOf<float>(state, Generator::Sine, SineAngles::Exact, asTheyAre);
}
BENCHMARK(sineFillExactSingle)->Apply(onAllCores);

// The same fill on one thread, beside the fill on every core above.
void sineFillOneThread(benchmark::State& state) {
    setWorkerCount(1);
    timeGenerator(state, Generator::Sine, asTheyAre);
    setWorkerCount(0);
}
BENCHMARK(sineFillOneThread)->Apply(tableSizes);

void freeRandomFill(benchmark::State& state) {
    timeGenerator(state, Generator::FreeRandom, asTheyAre);
}
BENCHMARK(freeRandomFill)->Apply(tableSizes);

// Half the capacity: 128 values over 0 .. 256, up to 8,388,608 over 0 .. 16,777,216.
void uniqueRandomFill(benchmark::State& state) {
    timeGenerator(state, Generator::UniqueRandom, asTheyAre);
}
BENCHMARK(uniqueRandomFill)->Arg(128)->Arg(32768)->Arg(8388608)->Unit(benchmark::kMicrosecond);

void copyToC(benchmark::State& state) {
    timeCopyToC(state, asTheyAre);
}
BENCHMARK(copyToC)->Apply(tableSizes);

void combine(benchmark::State& state, Combination combination) {
    timeCombine(state, combination, asTheyAre);
}
BENCHMARK_CAPTURE(combine, Sum, Combination::Sum)->Apply(tableSizes);
BENCHMARK_CAPTURE(combine, AMinusB, Combination::AMinusB)->Apply(tableSizes);
BENCHMARK_CAPTURE(combine, BMinusA, Combination::BMinusA)->Apply(tableSizes);
BENCHMARK_CAPTURE(combine, Mean, Combination::Mean)->Apply(tableSizes);
BENCHMARK_CAPTURE(combine, Mix, Combination::Mix)->Apply(tableSizes);

void transferFromC(benchmark::State& state) {
    timeTransferFromC(state, asTheyAre);
}
BENCHMARK(transferFromC)->Apply(tableSizes);

}  // namespace

namespace {

// The formula step: a sine written as a formula, from the fields to the stored values, in a
// table of singles and in one of doubles.
template <typename Real>
void timeFormula(benchmark::State& state) {
    const SideFields fields{"0", "360", std::to_string(state.range(0)), "0", "255"};
    BasicParamSet<Real> params;
    Table<Real> table;
    generateFromFormula(formulaSine, fields, params, table);
    for (auto _ : state) {
        const Result made = generateFromFormula(formulaSine, fields, params, table);
        benchmark::DoNotOptimize(made.ok);
        benchmark::DoNotOptimize(table.data());
        benchmark::ClobberMemory();
    }
    reportPerValue(state, state.range(0));
}

// Beside the sizes held against the compiled loop, the largest table.
void formulaAndLargestSizes(benchmark::internal::Benchmark* benchmark) {
    formulaSizes(benchmark);
    benchmark->Arg(16777216);
}

void formulaFill(benchmark::State& state) {
    timeFormula<float>(state);
}
BENCHMARK(formulaFill)->Apply(formulaAndLargestSizes);

void formulaDouble(benchmark::State& state) {
    timeFormula<double>(state);
}
BENCHMARK(formulaDouble)->Apply(formulaAndLargestSizes);

}  // namespace
