#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, followed by a table of each operation's time per value beside the
// baseline that bounds it, their ratio and the target ratio.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter();
    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    struct Comparison {
        std::string operation;
        std::string operationSize;
        std::string baseline;
        std::string baselineSize;
        double limit;
    };
    std::vector<Comparison> comparisons() const;
    void printComparison(const Comparison& comparison) const;

    // Nanoseconds per value, by benchmark name and argument.
    std::map<std::string, std::map<std::string, double>> perValue_;
};
