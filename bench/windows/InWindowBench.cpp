// The engine and the assembler text inside the window: each operation as the plain benchmark runs
// it and in the state of the vector registers the window leaves, interleaved in one process.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "bench/Operations.h"
#include "bench/VectorRegisters.h"
#include "bench/windows/InWindowBench.h"

namespace {

struct Setting {
    const char* name;
    IterationStart begin;
};

const Setting settings[] = {{"plain", clearUpperHalves}, {"window", setUpperHalves}};

template <typename Time, typename... Arguments>
void registerInBoth(const std::string& name, Time time, Arguments... arguments) {
    for (const Setting& setting : settings) {
        const IterationStart begin = setting.begin;
        benchmark::RegisterBenchmark(
            (std::string(setting.name) + "/" + name).c_str(),
            [=](benchmark::State& state) { time(state, arguments..., begin); })
            ->Apply(tableSizes);
    }
}

const bool registered = [] {
    registerInBoth("bareSine", timeBareSine);
    registerInBoth("sineFill", timeGenerator, Generator::Sine);
    registerInBoth("freeRandomFill", timeGenerator, Generator::FreeRandom);
    registerInBoth("copyToC", timeCopyToC);
    registerInBoth("combine/Sum", timeCombine, Combination::Sum);
    registerInBoth("combine/AMinusB", timeCombine, Combination::AMinusB);
    registerInBoth("combine/BMinusA", timeCombine, Combination::BMinusA);
    registerInBoth("combine/Mean", timeCombine, Combination::Mean);
    registerInBoth("combine/Mix", timeCombine, Combination::Mix);
    registerInBoth("transferFromC", timeTransferFromC);
    registerInBoth("makefile/Rounded", timeMakefile, NumberForm::Rounded);
    registerInBoth("makefile/Integer", timeMakefile, NumberForm::Integer);
    registerInBoth("makefile/FloatingP", timeMakefile, NumberForm::FloatingPoint);
    registerInBoth("makefile/ShortFloat", timeMakefile, NumberForm::ShortFloat);
    return true;
}();

}  // namespace

// The bare loop has no target: its ratio shows what the transition costs on this processor.
std::vector<Comparison> inWindowComparisons() {
    std::vector<Comparison> result;
    for (const char* name :
         {"bareSine", "sineFill", "freeRandomFill", "copyToC", "combine/Sum", "combine/AMinusB",
          "combine/BMinusA", "combine/Mean", "combine/Mix", "transferFromC", "makefile/Rounded",
          "makefile/Integer", "makefile/FloatingP", "makefile/ShortFloat"}) {
        const double limit = std::string(name) == "bareSine" ? 0 : 1.1;
        for (Comparison& comparison :
             atEverySize(std::string("window/") + name, std::string("plain/") + name, limit))
            result.push_back(std::move(comparison));
    }
    return result;
}
