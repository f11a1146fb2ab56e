#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/SummaryReporter.h"

namespace {

struct Bound {
    const char* operation;
    const char* baseline;
    double limit;
};

// Every operation with a target, and what it is held against at the same size.
const Bound bounds[] = {
    {"sineFill", "bareSine", 1.5},
    {"sineFillDouble", "sineFill", 1.2},
    {"makefile/Rounded", "bareToCharsWhole", 1.5},
    {"makefile/Integer", "bareToCharsGeneral15", 1.2},
    {"makefile/FloatingP", "bareToCharsGeneral7", 1.2},
    {"makefile/ShortFloat", "bareToCharsFixed4", 1.5},
    {"copyToC", "memcpyTable", 4},
    {"combine/Sum", "memcpyTable", 4},
    {"combine/AMinusB", "memcpyTable", 4},
    {"combine/BMinusA", "memcpyTable", 4},
    {"combine/Mean", "memcpyTable", 4},
    {"combine/Mix", "memcpyTable", 4},
    {"transferFromC", "memcpyTable", 4},
};

std::vector<Comparison> comparisons() {
    std::vector<Comparison> result;
    for (const Bound& bound : bounds) {
        for (Comparison& comparison : atEverySize(bound.operation, bound.baseline, bound.limit))
            result.push_back(std::move(comparison));
    }
    // A formula worked out by the parser, within 4x of the same formula compiled.
    for (const char* size : {"65536", "1048576"})
        result.push_back({"formulaFill", size, "bareFormula", size, 4});
    // The formula into a table of doubles, within 1.2x of the same into one of singles.
    for (const char* size : {"65536", "1048576", "16777216"})
        result.push_back({"formulaDouble", size, "formulaFill", size, 1.2});
    // The unique fill must stay linear: per value at 8,388,608 values against 32,768.
    result.push_back({"uniqueRandomFill", "8388608", "uniqueRandomFill", "32768", 3});
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter(comparisons());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
