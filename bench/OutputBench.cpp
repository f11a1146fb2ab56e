// The assembler text of table C in each number form.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/Operations.h"

namespace {

void makefile(benchmark::State& state, NumberForm form) {
    timeMakefile(state, form, asTheyAre);
}
BENCHMARK_CAPTURE(makefile, Rounded, NumberForm::Rounded)->Apply(tableSizes);
BENCHMARK_CAPTURE(makefile, Integer, NumberForm::Integer)->Apply(tableSizes);
BENCHMARK_CAPTURE(makefile, FloatingP, NumberForm::FloatingPoint)->Apply(tableSizes);
BENCHMARK_CAPTURE(makefile, ShortFloat, NumberForm::ShortFloat)->Apply(tableSizes);

}  // namespace
