// The engine's part of the generator, combination and transfer buttons.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "bench/Operations.h"
#include "engine/FormulaTable.h"
#include "engine/Parallel.h"

namespace {

void sineFill(benchmark::State& state) {
    timeGenerator(state, Generator::Sine, asTheyAre);
}
BENCHMARK(sineFill)->Apply(tableSizes);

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

// The formula step: a sine written as a formula, from the fields to the stored singles.
void formulaFill(benchmark::State& state) {
    const SideFields fields{"0", "360", std::to_string(state.range(0)), "0", "255"};
    ParamSet params;
    SingleTable table;
    generateFromFormula(formulaSine, fields, params, table);
    for (auto _ : state) {
        const Result made = generateFromFormula(formulaSine, fields, params, table);
        benchmark::DoNotOptimize(made.ok);
        benchmark::DoNotOptimize(table.data());
        benchmark::ClobberMemory();
    }
    reportPerValue(state, state.range(0));
}
BENCHMARK(formulaFill)->Apply(formulaSizes);

}  // namespace
