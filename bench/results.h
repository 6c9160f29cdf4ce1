#pragma once

#include <benchmark/benchmark.h>

#include <functional>

// Shows each run on standard error as it ends, and keeps its figures. A figure of a benchmark that
// has not run is NaN, and so is whatever is computed from it.
class Results : public benchmark::ConsoleReporter
{
public:
    Results();

    double medianMs(const std::string &name) const;
    double worst(const std::string &name, const std::string &counter) const;

    bool ReportContext(const Context &context) override;
    void ReportRuns(const std::vector<Run> &runs) override;

private:
    // Of each run of a benchmark, in ascending order.
    std::vector<double> figures(const std::string &name,
                                const std::function<double(const Run &)> &figureOf) const;

    std::vector<Run> m_runs;
};
