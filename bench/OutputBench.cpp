// The assembler text of table C in each number form.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/Operations.h"
#include "engine/Parallel.h"

namespace {

void makefile(benchmark::State& state, NumberForm form) {
    timeMakefile(state, form, asTheyAre);
}
BENCHMARK_CAPTURE(makefile, Rounded, NumberForm::Rounded)->Apply(tableSizes);
BENCHMARK_CAPTURE(makefile, Integer, NumberForm::Integer)->Apply(tableSizes);
BENCHMARK_CAPTURE(makefile, FloatingP, NumberForm::FloatingPoint)->Apply(tableSizes);
BENCHMARK_CAPTURE(makefile, ShortFloat, NumberForm::ShortFloat)->Apply(tableSizes);

// The same text on one thread, beside the text on every core above.
void makefileOneThread(benchmark::State& state, NumberForm form) {
    setWorkerCount(1);
    timeMakefile(state, form, asTheyAre);
    setWorkerCount(0);
}
BENCHMARK_CAPTURE(makefileOneThread, Rounded, NumberForm::Rounded)->Apply(tableSizes);
BENCHMARK_CAPTURE(makefileOneThread, FloatingP, NumberForm::FloatingPoint)->Apply(tableSizes);

}  // namespace
