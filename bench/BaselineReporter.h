#pragma once
// A console reporter that also prints each benchmark's time as a ratio of a baseline benchmark run
// in the same process, so that figures from a noisy shared machine can still be compared. Wall time
// counts the moments the process waits for a shared core; its own CPU time does not, so both are given,
// and the CPU ratio is the one to compare between runs (a benchmark on manual time has only wall time).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace OrvaneBench
{

class BaselineReporter : public benchmark::ConsoleReporter
{
public:
    explicit BaselineReporter(std::string baseline) : m_baseline(std::move(baseline)) {}

    /// Also prints each benchmark whose name starts with `subject` as a ratio of the one starting with
    /// `baseline` that has the same arguments (the part of the name after the first '/'), for benches
    /// that compare two ways of doing one thing at several sizes.
    void CompareByArguments(std::string baseline, std::string subject)
    {
        m_pairBaseline = std::move(baseline);
        m_pairSubject = std::move(subject);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
            {
                const double per = NanosecondsPer(run.time_unit);
                m_times.push_back(
                    {run.benchmark_name(), run.GetAdjustedRealTime() * per, run.GetAdjustedCPUTime() * per});
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const Times* baseline = nullptr;
        for (const Times& times : m_times)
        {
            if (times.name.rfind(m_baseline, 0) == 0)
            {
                baseline = &times;
            }
        }
        if (!baseline)
        {
            std::printf("\nThe baseline %s did not run: no ratios.\n", m_baseline.c_str());
            return;
        }
        std::printf("\nPer-frame cost against %s (wall %.3f us, CPU %.3f us), measured in this run:\n",
                    m_baseline.c_str(), baseline->wall / 1000.0, baseline->cpu / 1000.0);
        std::printf("  %-48s %12s %8s %12s %8s\n", "", "wall us", "x base", "CPU us", "x base");
        for (const Times& times : m_times)
        {
            std::printf("  %-48s %12.3f %7.2fx %12.3f %7.2fx\n", times.name.c_str(), times.wall / 1000.0,
                        Ratio(times.wall, baseline->wall), times.cpu / 1000.0,
                        Ratio(times.cpu, baseline->cpu));
        }
        PrintPairs();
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

    static std::string Arguments(const std::string& name)
    {
        const std::size_t slash = name.find('/');
        return slash == std::string::npos ? "" : name.substr(slash);
    }

    void PrintPairs() const
    {
        if (m_pairSubject.empty())
        {
            return;
        }
        std::printf("\n%s against %s with the same arguments:\n", m_pairSubject.c_str(),
                    m_pairBaseline.c_str());
        for (const Times& subject : m_times)
        {
            if (subject.name.rfind(m_pairSubject, 0) != 0)
            {
                continue;
            }
            for (const Times& base : m_times)
            {
                if (base.name.rfind(m_pairBaseline, 0) == 0 &&
                    Arguments(base.name) == Arguments(subject.name))
                {
                    std::printf("  %-48s wall %7.2fx   CPU %7.2fx\n", subject.name.c_str(),
                                Ratio(subject.wall, base.wall), Ratio(subject.cpu, base.cpu));
                }
            }
        }
    }

    static double Ratio(double value, double baseline) { return baseline > 0.0 ? value / baseline : 0.0; }

    struct Times
    {
        std::string name;
        double wall = 0.0; ///< nanoseconds an iteration
        double cpu = 0.0;
    };

    std::string m_baseline;
    std::string m_pairBaseline;
    std::string m_pairSubject;
    std::vector<Times> m_times;
};

} // namespace OrvaneBench
