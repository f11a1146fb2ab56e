// The assembler text of table C in each number form.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "output/AssemblerText.h"

namespace {

void makefile(benchmark::State& state, NumberForm form) {
    const DoubleTable tableC = sineTableC(state.range(0));
    const auto count = static_cast<float>(state.range(0));
    std::string outText;
    for (auto _ : state) {
        const Result result = ::makefile(tableC, count, form, "DC.B ", outText);
        if (!result.ok) {
            state.SkipWithError(result.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(outText.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes_per_value"] =
        static_cast<double>(outText.size()) / static_cast<double>(state.range(0));
    reportPerValue(state, state.range(0));
}
BENCHMARK_CAPTURE(makefile, Rounded, NumberForm::Rounded)->Apply(tableSizes);
BENCHMARK_CAPTURE(makefile, Integer, NumberForm::Integer)->Apply(tableSizes);
BENCHMARK_CAPTURE(makefile, FloatingP, NumberForm::FloatingPoint)->Apply(tableSizes);
BENCHMARK_CAPTURE(makefile, ShortFloat, NumberForm::ShortFloat)->Apply(tableSizes);

}  // namespace
