#include "bench/SummaryReporter.h"

#include <unistd.h>

#include <cstdio>
#include <ostream>

namespace {

const char* const sizes[] = {"256", "65536", "16777216"};

struct Bound {
    const char* operation;
    const char* baseline;
    double limit;
};

// Every operation with a target, and the bare loop it is held against at the same size.
const Bound bounds[] = {
    {"sineFill", "bareSine", 1.5},
    {"makefile/Rounded", "bareToCharsWhole", 2},
    {"makefile/Integer", "bareToCharsGeneral15", 2},
    {"makefile/FloatingP", "bareToCharsGeneral7", 2},
    {"makefile/ShortFloat", "bareToCharsFixed4", 2},
    {"copyToC", "memcpyTable", 4},
    {"combine/Sum", "memcpyTable", 4},
    {"combine/AMinusB", "memcpyTable", 4},
    {"combine/BMinusA", "memcpyTable", 4},
    {"combine/Mean", "memcpyTable", 4},
    {"combine/Mix", "memcpyTable", 4},
    {"transferFromC", "memcpyTable", 4},
};

}  // namespace

SummaryReporter::SummaryReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

void SummaryReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    // With repetitions the median, reported after them, stands for the run.
    for (const Run& run : reports) {
        if (run.error_occurred)
            continue;
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
            continue;
        const auto counter = run.counters.find("per_value");
        if (counter == run.counters.end())
            continue;
        perValue_[run.run_name.function_name][run.run_name.args] = counter->second.value * 1e9;
    }
}

std::vector<SummaryReporter::Comparison> SummaryReporter::comparisons() const {
    std::vector<Comparison> result;
    for (const Bound& bound : bounds) {
        for (const char* size : sizes) {
            result.push_back({bound.operation, size, bound.baseline, size, bound.limit});
        }
    }
    // The unique fill must stay linear: per value at 8,388,608 values against 32,768.
    result.push_back({"uniqueRandomFill", "8388608", "uniqueRandomFill", "32768", 3});
    return result;
}

void SummaryReporter::printComparison(const Comparison& comparison) const {
    const auto find = [this](const std::string& name, const std::string& size) {
        const auto family = perValue_.find(name);
        if (family == perValue_.end())
            return -1.0;
        const auto run = family->second.find(size);
        return run == family->second.end() ? -1.0 : run->second;
    };
    const double operation = find(comparison.operation, comparison.operationSize);
    const double baseline = find(comparison.baseline, comparison.baselineSize);
    if (operation < 0 || baseline <= 0)
        return;
    const double ratio = operation / baseline;
    char line[160];
    std::snprintf(line, sizeof line, "%-20s %9s %10.3f  %-20s %9s %10.3f %7.2f %6.1f  %s\n",
                  comparison.operation.c_str(), comparison.operationSize.c_str(), operation,
                  comparison.baseline.c_str(), comparison.baselineSize.c_str(), baseline, ratio,
                  comparison.limit, ratio <= comparison.limit ? "met" : "MISSED");
    GetOutputStream() << line;
}

void SummaryReporter::Finalize() {
    ConsoleReporter::Finalize();
    char header[160];
    std::snprintf(header, sizeof header, "\n%-20s %9s %10s  %-20s %9s %10s %7s %6s\n", "operation",
                  "values", "ns/value", "baseline", "values", "ns/value", "ratio", "target");
    GetOutputStream() << header;
    for (const Comparison& comparison : comparisons())
        printComparison(comparison);
    GetOutputStream().flush();
}
