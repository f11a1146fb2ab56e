/*
 * Supplies the sizes, the per-value counter and the default sine data that the benchmarks share.
 * The table functions build on each other: sineParams gives the fields, sineTable fills singles
 * from them and sineTableC widens those to doubles.
 */
#include "bench/BenchSupport.h"

#include "engine/Generators.h"

void tableSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(256)->Arg(65536)->Arg(16777216)->Unit(benchmark::kMicrosecond);
}

void formulaSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(65536)->Arg(1048576)->Unit(benchmark::kMicrosecond);
}

void reportPerValue(benchmark::State& state, std::int64_t values) {
    state.SetItemsProcessed(state.iterations() * values);
    // The inverted rate is elapsed time over values times iterations, in seconds: 65,536 values in
    // 65.536 microseconds give 1e-9. SummaryReporter turns it into nanoseconds.
    state.counters["per_value"] = benchmark::Counter(
        static_cast<double>(values),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

ParamSet sineParams(float count) {
    ParamSet params;
    params.startAngle = 0;
    params.endAngle = 359;
    params.count = count;
    params.minValue = 0;
    params.maxValue = 63;
    params.range = 63;
    params.step = static_cast<float>(359.0 / static_cast<double>(count));
    return params;
}

SingleTable sineTable(std::int64_t values) {
    const ParamSet params = sineParams(static_cast<float>(values));
    SingleTable table(slotCount(params.count), 0.0f);
    fillSine(table, params, degToRad);
    return table;
}

DoubleTable sineTableC(std::int64_t values) {
    const SingleTable table = sineTable(values);
    return DoubleTable(table.begin(), table.end());
}
