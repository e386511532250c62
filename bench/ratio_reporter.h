#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

/// Prints the usual console table, then, for every benchmark "X/numerant",
/// the ratios of its median real and CPU times over the repetitions to those
/// of each "X/..." beside it: how far the program's code is from the least
/// that could do the same job ("X/floor") and from other references.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter();

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // Nanoseconds per iteration: one entry per repetition, or their median.
    struct Times {
        std::vector<double> real;
        std::vector<double> cpu;
    };

    std::map<std::string, Times> m_times;
};
