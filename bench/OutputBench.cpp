// The assembler text of table C in each number form, and a memory-init file of its words.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/Operations.h"
#include "engine/Parallel.h"
#include "output/Render.h"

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

// Takes the pieces as a file would and keeps only their length.
class CountingSink : public PieceSink {
public:
    bool start() override { return true; }
    bool take(std::string_view piece) override {
        bytes += piece.size();
        return true;
    }
    std::size_t bytes = 0;
};

// C's words as hex lines for $readmemh, made in pieces on `threads` threads (0: every core)
// and handed on in order: the sized numbers checked, then worked out as each piece is made.
// Timed by the clock on the wall, since the calling thread only takes the pieces.
void memWords(benchmark::State& state, unsigned threads) {
    setWorkerCount(threads);
    const DoubleTable tableC = sineTableC(state.range(0));
    OutputOptions options;
    options.format = "mem";
    options.size = SizeOptions{};
    options.size->size = WholeSize::Word;
    CountingSink sink;
    for (auto _ : state) {
        sink.bytes = 0;
        const Result result = renderPieces(tableC, options, formats(), sink);
        if (!result.ok) {
            state.SkipWithError(result.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.counters["bytes_per_value"] =
        static_cast<double>(sink.bytes) / static_cast<double>(state.range(0));
    reportPerValue(state, state.range(0));
    setWorkerCount(0);
}
BENCHMARK_CAPTURE(memWords, EveryCore, 0)
    ->Arg(16777216)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(memWords, OneThread, 1)
    ->Arg(16777216)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
