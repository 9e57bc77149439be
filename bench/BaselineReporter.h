#pragma once
// A console reporter that also prints each benchmark's time as a ratio of a baseline benchmark run
// in the same process, so that figures from a noisy shared machine can still be compared. Wall time
// counts the moments the process waits for a shared core; its own CPU time does not, so both are given,
// and the CPU ratio is the one to compare between runs (a benchmark on manual time has only wall time).
//
// RunWithBaseline runs every benchmark several times (7 unless --benchmark_repetitions says otherwise),
// the repetitions of all the benchmarks interleaved in a random order, so that a change in the machine's
// load mid-run falls on all of them alike rather than on whichever ran then. What is compared is each
// benchmark's median over its repetitions, with the spread of the middle half of them beside it: a
// figure whose spread is wide is not one to trust.
//
//   int main(int argc, char** argv) { return OrvaneBench::RunWithBaseline(argc, argv, "BM_Empty"); }

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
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
        std::vector<Run> shown;
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
            {
                const double per = NanosecondsPer(run.time_unit);
                Times& times = TimesOf(run.run_name.str());
                times.walls.push_back(run.GetAdjustedRealTime() * per);
                times.cpus.push_back(run.GetAdjustedCPUTime() * per);
            }
            // With repetitions, the console shows each benchmark's median and its variation only.
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if ((aggregate && (run.aggregate_name == "median" || run.aggregate_name == "cv")) ||
                (!aggregate && (run.repetitions <= 1 || run.error_occurred)))
            {
                shown.push_back(run);
            }
        }
        if (!shown.empty())
        {
            ConsoleReporter::ReportRuns(shown);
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
        std::printf(
            "\nPer-iteration cost against %s, measured in this run: medians of %zu repetitions, with\n"
            "the middle half of the repetitions as a share of the median (the spread):\n",
            m_baseline.c_str(), baseline->cpus.size());
        std::printf("  %-52s %12s %7s %8s %12s %7s %8s\n", "", "wall us", "spread", "x base", "CPU us",
                    "spread", "x base");
        // The baseline first, then by name (the repetitions ran in a random order).
        std::vector<const Times*> rows;
        for (const Times& times : m_times)
        {
            rows.push_back(&times);
        }
        std::sort(rows.begin(), rows.end(),
                  [baseline](const Times* a, const Times* b)
                  { return a == baseline || (b != baseline && a->name < b->name); });
        for (const Times* row : rows)
        {
            const Times& times = *row;
            const double wall = Median(times.walls);
            const double cpu = Median(times.cpus);
            std::printf("  %-52s %12.3f %6.1f%% %7.2fx %12.3f %6.1f%% %7.2fx\n", times.name.c_str(),
                        wall / 1000.0, Spread(times.walls), Ratio(wall, Median(baseline->walls)),
                        cpu / 1000.0, Spread(times.cpus), Ratio(cpu, Median(baseline->cpus)));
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
                    std::printf("  %-52s wall %7.2fx   CPU %7.2fx\n", subject.name.c_str(),
                                Ratio(Median(subject.walls), Median(base.walls)),
                                Ratio(Median(subject.cpus), Median(base.cpus)));
                }
            }
        }
    }

    static double Ratio(double value, double baseline) { return baseline > 0.0 ? value / baseline : 0.0; }

    struct Times
    {
        std::string name;
        std::vector<double> walls; ///< nanoseconds an iteration, one a repetition
        std::vector<double> cpus;
    };

    Times& TimesOf(const std::string& name)
    {
        for (Times& times : m_times)
        {
            if (times.name == name)
            {
                return times;
            }
        }
        m_times.push_back({name, {}, {}});
        return m_times.back();
    }

    /// The value at `share` (0 to 1) of the sorted values, between neighbours.
    static double Quantile(std::vector<double> values, double share)
    {
        if (values.empty())
        {
            return 0.0;
        }
        std::sort(values.begin(), values.end());
        const double at = share * static_cast<double>(values.size() - 1);
        const auto low = static_cast<std::size_t>(at);
        const std::size_t high = std::min(low + 1, values.size() - 1);
        return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
    }
    static double Median(const std::vector<double>& values) { return Quantile(values, 0.5); }
    /// The interquartile range as a percentage of the median.
    static double Spread(const std::vector<double>& values)
    {
        const double median = Median(values);
        return median > 0.0 ? 100.0 * (Quantile(values, 0.75) - Quantile(values, 0.25)) / median : 0.0;
    }

    std::string m_baseline;
    std::string m_pairBaseline;
    std::string m_pairSubject;
    std::vector<Times> m_times;
};

/// What a drawing benchmark sets before GL starts: the offscreen video driver, and on Mesa's software
/// rasteriser the drawing on the benchmark's own thread (LP_NUM_THREADS=0), so that its wall and CPU
/// time hold the whole of a picture's work instead of depending on when a shared machine runs the
/// rasteriser's threads (the wall times of a threaded run moved 2x between runs, the baselines with
/// them). Either can be set otherwise in the environment, LP_NUM_THREADS to measure threaded drawing.
inline void PrepareDrawnBenchmarks()
{
    if (!std::getenv("SDL_VIDEODRIVER"))
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    setenv("LP_NUM_THREADS", "0", 0);
}

/// Runs the benchmarks the command line selects with `reporter`, repeated and interleaved (see the top
/// of this file) unless the command line sets that itself.
inline int RunWithReporter(int argc, char** argv, BaselineReporter& reporter)
{
    std::vector<char*> args(argv, argv + argc);
    const auto given = [&](const char* flag)
    {
        return std::any_of(args.begin(), args.end(),
                           [flag](const char* arg)
                           { return std::strncmp(arg, flag, std::strlen(flag)) == 0; });
    };
    static char repetitions[] = "--benchmark_repetitions=7";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    if (!given("--benchmark_repetitions"))
    {
        args.insert(args.begin() + 1, repetitions);
    }
    if (!given("--benchmark_enable_random_interleaving"))
    {
        args.insert(args.begin() + 1, interleaving);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

/// RunWithReporter with a reporter comparing to `baseline`.
inline int RunWithBaseline(int argc, char** argv, const std::string& baseline)
{
    BaselineReporter reporter(baseline);
    return RunWithReporter(argc, argv, reporter);
}

} // namespace OrvaneBench
