// The engine's part of the generator, combination and transfer buttons.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "engine/ClockRandomSource.h"
#include "engine/Combine.h"
#include "engine/Generators.h"

namespace {

SideFields fields(std::int64_t values, const char* maxValue) {
    return {"0", "359", std::to_string(values), "0", maxValue};
}

void runGenerator(benchmark::State& state, Generator generator, const SideFields& fields,
                  std::int64_t values) {
    ClockRandomSource random;
    ParamSet params;
    SingleTable table;
    for (auto _ : state) {
        const GenerateResult result = generate(generator, fields, params, table, random, degToRad);
        if (result.outcome != GenerateResult::Outcome::Ready) {
            state.SkipWithError(result.message.empty() ? "collision budget spent"
                                                       : result.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(table.data());
        benchmark::ClobberMemory();
    }
    reportPerValue(state, values);
}

void sineFill(benchmark::State& state) {
    runGenerator(state, Generator::Sine, fields(state.range(0), "63"), state.range(0));
}
BENCHMARK(sineFill)->Apply(tableSizes);

void freeRandomFill(benchmark::State& state) {
    runGenerator(state, Generator::FreeRandom, fields(state.range(0), "63"), state.range(0));
}
BENCHMARK(freeRandomFill)->Apply(tableSizes);

// Half the capacity: 128 values over 0 .. 256, up to 8,388,608 over 0 .. 16,777,216.
void uniqueRandomFill(benchmark::State& state) {
    const std::string capacity = std::to_string(2 * state.range(0));
    runGenerator(state, Generator::UniqueRandom, fields(state.range(0), capacity.c_str()),
                 state.range(0));
}
BENCHMARK(uniqueRandomFill)->Arg(128)->Arg(32768)->Arg(8388608)->Unit(benchmark::kMicrosecond);

// Two default-sized sides with their defaults of A and B, at the given count.
struct Sides {
    explicit Sides(std::int64_t values)
        : paramsA(sineParams(static_cast<float>(values))), paramsB(paramsA) {
        paramsB.endAngle = 719;
        paramsB.step = static_cast<float>(719.0 / static_cast<double>(values));
        tableA = sineTable(values);
        tableB.assign(slotCount(paramsB.count), 0.0f);
        fillSine(tableB, paramsB, degToRad);
    }
    ParamSet paramsA;
    ParamSet paramsB;
    SingleTable tableA;
    SingleTable tableB;
};

void copyToC(benchmark::State& state) {
    const Sides sides(state.range(0));
    DoubleTable tableC;
    ParamSet paramsC;
    for (auto _ : state) {
        ::copyToC(sides.tableA, sides.paramsA, tableC, paramsC);
        benchmark::DoNotOptimize(tableC.data());
        benchmark::ClobberMemory();
    }
    reportPerValue(state, state.range(0));
}
BENCHMARK(copyToC)->Apply(tableSizes);

void combine(benchmark::State& state, Combination combination) {
    const Sides sides(state.range(0));
    DoubleTable tableC;
    ParamSet paramsC;
    for (auto _ : state) {
        const Result result = ::combine(combination, sides.tableA, sides.paramsA, sides.tableB,
                                        sides.paramsB, tableC, paramsC);
        if (!result.ok) {
            state.SkipWithError(result.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(tableC.data());
        benchmark::ClobberMemory();
    }
    reportPerValue(state, state.range(0));
}
BENCHMARK_CAPTURE(combine, Sum, Combination::Sum)->Apply(tableSizes);
BENCHMARK_CAPTURE(combine, AMinusB, Combination::AMinusB)->Apply(tableSizes);
BENCHMARK_CAPTURE(combine, BMinusA, Combination::BMinusA)->Apply(tableSizes);
BENCHMARK_CAPTURE(combine, Mean, Combination::Mean)->Apply(tableSizes);
BENCHMARK_CAPTURE(combine, Mix, Combination::Mix)->Apply(tableSizes);

void transferFromC(benchmark::State& state) {
    const Sides sides(state.range(0));
    DoubleTable tableC;
    ParamSet paramsC;
    ::combine(Combination::Sum, sides.tableA, sides.paramsA, sides.tableB, sides.paramsB, tableC,
              paramsC);
    SingleTable table;
    ParamSet params;
    for (auto _ : state) {
        ::transferFromC(tableC, paramsC, table, params);
        benchmark::DoNotOptimize(table.data());
        benchmark::ClobberMemory();
    }
    reportPerValue(state, state.range(0));
}
BENCHMARK(transferFromC)->Apply(tableSizes);

}  // namespace
