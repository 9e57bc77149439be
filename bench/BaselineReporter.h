/*
 * Collects per-iteration real times as the library reports each batch of runs, converted to
 * nanoseconds, and holds them until the end. The ratios wait for Finalize because the baseline is
 * looked up among the collected times and may run after others.
 */
#pragma once
// A console reporter that also prints each benchmark's time as a ratio of a baseline benchmark run
// in the same process, so that figures from a noisy shared machine can still be compared.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace OrvaneBench
{

class BaselineReporter : public benchmark::ConsoleReporter
{
public:
    explicit BaselineReporter(std::string baseline) : m_baseline(std::move(baseline)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            // Aggregates such as mean or median are left out, so repetitions appear as separate
            // rows.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
            {
                // The adjusted time is in the run's own unit: 2.5 in microseconds is stored as
                // 2500.
                m_nanoseconds.emplace_back(run.benchmark_name(),
                                           run.GetAdjustedRealTime() * NanosecondsPer(run.time_unit));
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        double baseline = 0.0;
        for (const auto& [name, ns] : m_nanoseconds)
        {
            // Matches by prefix, since names can gain suffixes such as "/iterations:300"; the last
            // match wins.
            if (name.rfind(m_baseline, 0) == 0)
            {
                baseline = ns;
            }
        }
        std::printf("\nPer-frame cost against %s (%.3f us), measured in this run:\n", m_baseline.c_str(),
                    baseline / 1000.0);
        for (const auto& [name, ns] : m_nanoseconds)
        {
            // With 30000 ns against 12000: 30.000 us, 2.50x, 0.018 ms above. Without a baseline
            // the ratio prints as 0.00x.
            std::printf("  %-48s %10.3f us  %8.2fx baseline  (%.3f ms above it)\n", name.c_str(), ns / 1000.0,
                        baseline > 0.0 ? ns / baseline : 0.0, (ns - baseline) / 1e6);
        }
    }

private:
    static double NanosecondsPer(benchmark::TimeUnit unit)
    {
        switch (unit)
        {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        default:
            return 1.0;
        }
    }

    std::string m_baseline;
    std::vector<std::pair<std::string, double>> m_nanoseconds;
};

} // namespace OrvaneBench
