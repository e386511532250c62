#include "ratio_reporter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr char kProgramSuffix[] = "/numerant";

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Nanoseconds(double time, benchmark::TimeUnit unit) {
    return time * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
           benchmark::GetTimeUnitMultiplier(unit);
}

// Google Benchmark 1.8 replaced the run's error_occurred flag with skipped,
// which also counts a run that skipped itself: either way the run has no
// times to compare. Only the overload for the member that the installed
// library has compiles.
template <typename AnyRun>
auto HasNoTimes(const AnyRun& run, int) -> decltype(static_cast<bool>(run.skipped)) {
    return static_cast<bool>(run.skipped);
}

template <typename AnyRun>
auto HasNoTimes(const AnyRun& run, long) -> decltype(static_cast<bool>(run.error_occurred)) {
    return run.error_occurred;
}

}  // namespace

// --benchmark_color reaches only the library's own reporter; this one colours
// its table only on a terminal, so that saved figures stay plain text.
RatioReporter::RatioReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (HasNoTimes(run, 0)) {
            continue;
        }
        Times& times = m_times[run.run_name.function_name];
        const double real = Nanoseconds(run.GetAdjustedRealTime(), run.time_unit);
        const double cpu = Nanoseconds(run.GetAdjustedCPUTime(), run.time_unit);
        if (run.run_type == Run::RT_Iteration) {
            times.real.push_back(real);
            times.cpu.push_back(cpu);
        } else if (run.aggregate_name == "median") {
            // Comes after the last repetition and is their median; with
            // --benchmark_display_aggregates_only it is all that arrives.
            times.real = {real};
            times.cpu = {cpu};
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-38s %11s %11s %6s %11s %11s %6s\n", "medians: numerant vs reference",
                "real ns", "reference", "ratio", "CPU ns", "reference", "ratio");
    for (const auto& [name, times] : m_times) {
        if (!EndsWith(name, kProgramSuffix)) {
            continue;
        }
        const std::string task = name.substr(0, name.size() - (sizeof kProgramSuffix - 1));
        for (const auto& [other, reference] : m_times) {
            if (other == name || other.compare(0, task.size() + 1, task + "/") != 0) {
                continue;
            }
            const double real = Median(times.real);
            const double referenceReal = Median(reference.real);
            const double cpu = Median(times.cpu);
            const double referenceCpu = Median(reference.cpu);
            const std::string row = task + " vs " + other.substr(task.size() + 1);
            std::printf("%-38s %11.1f %11.1f %6.2f %11.1f %11.1f %6.2f\n", row.c_str(), real,
                        referenceReal, real / referenceReal, cpu, referenceCpu, cpu / referenceCpu);
        }
    }
    std::fflush(stdout);
}
