/*
 * Prints the usual console report and then a table that sets operations against their baselines.
 * ReportRuns is called as results arrive and stores each time per value under benchmark name and
 * argument; Finalize runs at the end, when both sides of a comparison are known, and prints one
 * line for each pair it finds. The names and sizes in a Comparison must therefore match the
 * registered ones as text.
 */
#include "bench/SummaryReporter.h"

#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <utility>

std::vector<Comparison> atEverySize(const std::string& operation, const std::string& baseline,
                                    double limit) {
    std::vector<Comparison> result;
    for (const char* size : {"256", "65536", "16777216"})
        result.push_back({operation, size, baseline, size, limit});
    return result;
}

SummaryReporter::SummaryReporter(std::vector<Comparison> comparisons)
    : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular),
      comparisons_(std::move(comparisons)) {}

void SummaryReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    // With repetitions the median, reported after them, stands for the run.
    for (const Run& run : reports) {
        if (run.error_occurred)
            continue;
        // The mean, the deviation and other aggregates would otherwise overwrite the entry, since
        // all share one name and argument.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
            continue;
        const auto counter = run.counters.find("per_value");
        if (counter == run.counters.end())
            continue;
        // The counter is in seconds per value, so 1e-9 is stored as 1.0. A later run with the same
        // key replaces the earlier one.
        perValue_[run.run_name.function_name][run.run_name.args] = counter->second.value * 1e9;
    }
}

void SummaryReporter::printComparison(const Comparison& comparison) const {
    const auto find = [this](const std::string& name, const std::string& size) {
        const auto family = perValue_.find(name);
        // A negative time marks a benchmark that did not run, for instance because a filter left
        // it out; its comparison is then not printed.
        if (family == perValue_.end())
            return -1.0;
        const auto run = family->second.find(size);
        return run == family->second.end() ? -1.0 : run->second;
    };
    const double operation = find(comparison.operation, comparison.operationSize);
    const double baseline = find(comparison.baseline, comparison.baselineSize);
    // Refusing a baseline of zero also keeps the division below defined.
    if (operation < 0 || baseline <= 0)
        return;
    const double ratio = operation / baseline;
    char target[16] = "-";
    if (comparison.limit > 0)
        std::snprintf(target, sizeof target, "%.1f", comparison.limit);
    // A ratio equal to the limit still counts as met: 3.0 ns against 2.0 ns is 1.5 and meets 1.5.
    const char* const verdict =
        comparison.limit <= 0 ? "" : (ratio <= comparison.limit ? "met" : "MISSED");
    char line[200];
    std::snprintf(line, sizeof line, "%-26s %9s %10.3f  %-26s %9s %10.3f %7.2f %6s  %s\n",
                  comparison.operation.c_str(), comparison.operationSize.c_str(), operation,
                  comparison.baseline.c_str(), comparison.baselineSize.c_str(), baseline, ratio,
                  target, verdict);
    GetOutputStream() << line;
}

void SummaryReporter::Finalize() {
    ConsoleReporter::Finalize();
    char header[200];
    std::snprintf(header, sizeof header, "\n%-26s %9s %10s  %-26s %9s %10s %7s %6s\n", "operation",
                  "values", "ns/value", "baseline", "values", "ns/value", "ratio", "target");
    GetOutputStream() << header;
    for (const Comparison& comparison : comparisons_)
        printComparison(comparison);
    GetOutputStream().flush();
}
