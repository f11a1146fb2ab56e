#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// One operation's time per value held against a baseline's, with the target ratio; a limit of 0
// shows the ratio without a target.
struct Comparison {
    std::string operation;
    std::string operationSize;
    std::string baseline;
    std::string baselineSize;
    double limit;
};

// An operation against its baseline at each of the table sizes of tableSizes.
std::vector<Comparison> atEverySize(const std::string& operation, const std::string& baseline,
                                    double limit);

// The console report, followed by a table of each comparison: both times per value, their ratio
// and the target ratio.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    explicit SummaryReporter(std::vector<Comparison> comparisons);
    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    void printComparison(const Comparison& comparison) const;

    std::vector<Comparison> comparisons_;
    // Nanoseconds per value, by benchmark name and argument.
    std::map<std::string, std::map<std::string, double>> perValue_;
};
