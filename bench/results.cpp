/*
 * Keeps the runs of all rounds while the base class shows them, and answers with one figure per
 * benchmark and measure, picked from the sorted values.
 */
#include "results.h"

#include <algorithm>
#include <cmath>
#include <iostream>

Results::Results()
    : ConsoleReporter(OO_None)
{
    // Standard output is left to the table of goals.
    SetOutputStream(&std::cerr);
}

double Results::medianMs(const std::string &name) const
{
    // The adjusted time is in the benchmark's own unit, which addBenchmark sets to milliseconds.
    const auto times = figures(name, &Run::GetAdjustedRealTime);
    // Five runs give the third value; an even number gives the upper of the middle two.
    return times.empty() ? NAN : times[times.size() / 2];
}

double Results::worst(const std::string &name, const std::string &counter) const
{
    // Throws if a run of that name did not set the counter.
    const auto values = figures(name, [&](const Run &run) { return run.counters.at(counter); });
    return values.empty() ? NAN : values.back();
}

bool Results::ReportContext(const Context &context)
{
    // The machine is the same in every round.
    return !m_runs.empty() || ConsoleReporter::ReportContext(context);
}

void Results::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    m_runs.insert(m_runs.end(), runs.begin(), runs.end());
}

std::vector<double> Results::figures(const std::string &name,
                                     const std::function<double(const Run &)> &figureOf) const
{
    std::vector<double> found;
    for (const Run &run : m_runs) {
        // function_name is the bare name as registered, without the suffixes that the library adds
        // for settings such as the iterations.
        if (run.run_type == Run::RT_Iteration && run.run_name.function_name == name)
            found.push_back(figureOf(run));
    }
    std::sort(found.begin(), found.end());
    return found;
}
