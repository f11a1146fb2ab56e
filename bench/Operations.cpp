#include "bench/Operations.h"

#include <cmath>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Generators.h"
#include "engine/MersenneRandomSource.h"
#include "fakes/TableText.h"
#include "output/assembler/AssemblerText.h"

namespace {

// Two default-sized sides with their defaults of A and B, at the given count.
struct Sides {
    explicit Sides(std::int64_t values)
        : paramsA(sineParams(static_cast<float>(values))), paramsB(paramsA) {
        paramsB.endAngle = 719;
        // The copied step belongs to A's end angle, so it is worked out again: at 256 values 359 /
        // 256 = 1.4023 becomes 719 / 256 = 2.8086.
        paramsB.step = static_cast<float>(719.0 / static_cast<double>(values));
        tableA = sineTable(values);
        tableB.assign(slotCount(paramsB.count), 0.0f);
        fillSine(tableB, paramsB, degToRad);
    }
    // Must stay declared before paramsB, which is initialised as a copy of it; members are
    // initialised in the order of declaration.
    ParamSet paramsA;
    ParamSet paramsB;
    SingleTable tableA;
    SingleTable tableB;
};

// The angles of side A's default sine wave, in radians.
std::vector<double> sineAngles(std::int64_t values) {
    const ParamSet params = sineParams(static_cast<float>(values));
    std::vector<double> angles(static_cast<std::size_t>(values));
    float angle = params.startAngle;
    for (double& radians : angles) {
        // The angle is a running sum in single precision, not k * step, so the rounding of each
        // addition carries into the next. Only the conversion to radians is done in double.
        radians = static_cast<double>(angle) * static_cast<double>(degToRad);
        angle += params.step;
    }
    return angles;
}

}  // namespace

template <typename Real>
void timeGeneratorOf(benchmark::State& state, Generator generator, SineAngles angles,
                     IterationStart begin) {
    const std::int64_t values = state.range(0);
    const std::string maxValue =
        generator == Generator::UniqueRandom ? std::to_string(2 * values) : "63";
    const SideFields fields{"0", "359", std::to_string(values), "0", maxValue};
    const Sweep sweep{angles};
    MersenneRandomSource random(Reseed::FromClock);
    BasicParamSet<Real> params;
    Table<Real> table;
    generate(generator, fields, params, table, random, degToRad, sweep);
    for (auto _ : state) {
        begin();
        const GenerateResult result =
            generate(generator, fields, params, table, random, degToRad, sweep);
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

template void timeGeneratorOf<float>(benchmark::State&, Generator, SineAngles, IterationStart);
template void timeGeneratorOf<double>(benchmark::State&, Generator, SineAngles, IterationStart);

void timeGenerator(benchmark::State& state, Generator generator, IterationStart begin) {
    timeGeneratorOf<float>(state, generator, SineAngles::Accumulated, begin);
}

void timeCopyToC(benchmark::State& state, IterationStart begin) {
    const Sides sides(state.range(0));
    DoubleTable tableC;
    ParamSet paramsC;
    // Gives tableC its size before the timing, so that the loop measures the copy and not the
    // first allocation.
    copyToC(sides.tableA, sides.paramsA, tableC, paramsC);
    for (auto _ : state) {
        begin();
        copyToC(sides.tableA, sides.paramsA, tableC, paramsC);
        benchmark::DoNotOptimize(tableC.data());
        benchmark::ClobberMemory();
    }
    reportPerValue(state, state.range(0));
}

void timeCombine(benchmark::State& state, Combination combination, IterationStart begin) {
    const Sides sides(state.range(0));
    DoubleTable tableC;
    ParamSet paramsC;
    // The same combination as in the loop, so tableC and paramsC already have the shape that the
    // timed calls leave.
    combine(combination, sides.tableA, sides.paramsA, sides.tableB, sides.paramsB, tableC, paramsC);
    for (auto _ : state) {
        begin();
        const Result result = combine(combination, sides.tableA, sides.paramsA, sides.tableB,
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

void timeTransferFromC(benchmark::State& state, IterationStart begin) {
    const Sides sides(state.range(0));
    DoubleTable tableC;
    ParamSet paramsC;
    // The transfer needs a filled table C with matching parameters, so a sum of both sides is made
    // first, outside the timing.
    combine(Combination::Sum, sides.tableA, sides.paramsA, sides.tableB, sides.paramsB, tableC,
            paramsC);
    SingleTable table;
    ParamSet params;
    transferFromC(tableC, paramsC, table, params);
    for (auto _ : state) {
        begin();
        transferFromC(tableC, paramsC, table, params);
        benchmark::DoNotOptimize(table.data());
        benchmark::ClobberMemory();
    }
    reportPerValue(state, state.range(0));
}

void timeMakefile(benchmark::State& state, NumberForm form, IterationStart begin) {
    const DoubleTable tableC = sineTableC(state.range(0));
    // makefile takes the count as a float. The largest table size, 16,777,216, is 2^24 and still
    // exact in single precision.
    const auto count = static_cast<float>(state.range(0));
    std::string outText;
    makefile(tableC, count, form, "DC.B ", outText);
    for (auto _ : state) {
        begin();
        const Result result = makefile(tableC, count, form, "DC.B ", outText);
        if (!result.ok) {
            state.SkipWithError(result.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(outText.data());
        benchmark::ClobberMemory();
    }
    // The length of the whole text spread over the values: 640 characters for 256 values would
    // show as 2.5.
    state.counters["bytes_per_value"] =
        static_cast<double>(outText.size()) / static_cast<double>(state.range(0));
    reportPerValue(state, state.range(0));
}

void timeBareSine(benchmark::State& state, IterationStart begin) {
    // The angles are worked out beforehand, so the loop times only the sine and the store, on the
    // calling thread.
    const std::vector<double> angles = sineAngles(state.range(0));
    std::vector<double> values(angles.size());
    for (auto _ : state) {
        begin();
        for (std::size_t k = 0; k < angles.size(); ++k)
            values[k] = std::sin(angles[k]);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    reportPerValue(state, state.range(0));
}
