/*
 * Turns the collected results into the printed table of goals. A list pairs each figure with a
 * baseline from the same results, and rows for which either is NaN are left out, so a run of a few
 * chosen benchmarks prints only what it can judge. The others are judged by their kind, as a ratio
 * to the baseline or against a fixed limit, or are shown without a verdict.
 */
#include "goals.h"

#include "measuring.h"
#include "results.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kFrameMs = 16;
// Room for buffers, and less than a hundredth of the large entry.
constexpr double kFlatMiB = 4;

struct Goal
{
    // Ratio holds figure / baseline to the limit. Absolute holds the figure itself to it, in the
    // goal's unit, and shows the baseline beside it without using it. ForComparison prints the
    // ratio but no verdict.
    enum Kind { Ratio, Absolute, ForComparison };

    const char *work;
    const char *unit;
    double figure;
    const char *baselineName;
    double baseline;
    Kind kind;
    double limit;
};

// Figure and baseline of a row must share its unit. The queue rows divide by the number of uploads
// to compare the cost of one: 1,000 uploads in 5,000 ms are 5 ms each.
std::vector<Goal> goalsOf(const Results &results)
{
    // The names must match those given to addBenchmark exactly. A name that was never run gives
    // NaN, and its row vanishes from the table without a word.
    const auto ms = [&](const char *name) { return results.medianMs(name); };
    const auto growth = [&](const char *name) { return results.worst(name, kGrowthMiB); };
    const auto hold = [&](const char *name) { return results.worst(name, kHoldMs); };

    // clang-format off
    return {
        {"three digests of 1 GiB", "ms", ms("digests/module"),
         "QCryptographicHash loop", ms("digests/bare"), Goal::Ratio, 1.05},
        {"three digests of 1 GiB", "ms", ms("digests/module"),
         "md5sum, sha1sum, sha256sum", ms("digests/tools"), Goal::ForComparison, 0},

        {"1 GiB upload and insert: growth", "MiB", growth("upload/large"),
         "serving curl alone", growth("upload/curl"), Goal::Absolute, 32},
        {"1 GiB upload", "ms", ms("upload/large"),
         "our digests + curl PUT", ms("digests/module") + ms("upload/curl"), Goal::Ratio, 1.15},

        {"insert of 100 KiB while hashing", "ms", ms("insert/while-hashing"),
         "three digests of 1 GiB", ms("digests/module"), Goal::Ratio, 0.05},
        {"insert of 100 KiB while checking", "ms", ms("insert/while-checking"),
         "md5 check of 1 GiB", ms("digests/check"), Goal::Ratio, 0.05},

        {"GUI thread held: 1 GiB upload", "ms", hold("upload/large"),
         "idle while curl runs", hold("upload/curl"), Goal::Absolute, kFrameMs},
        {"GUI thread held: 24 MP upload", "ms", hold("upload/photo"),
         "idle while curl runs", hold("upload/curl"), Goal::Absolute, kFrameMs},

        {"thumbnail of a 24 MP JPEG", "ms", ms("thumbnail/module"),
         "decode whole, scale, save", ms("thumbnail/whole"), Goal::Ratio, 0.5},

        {"unzip 5,000 small entries", "ms", ms("unzip/many/module"),
         "unzip -q", ms("unzip/many/tool"), Goal::Ratio, 1},
        {"unzip one of 500 MiB", "ms", ms("unzip/large/module"),
         "unzip -q", ms("unzip/large/tool"), Goal::Ratio, 1},
        {"unzip 5,000 small entries: growth", "MiB", growth("unzip/many/module"),
         "one small entry", growth("unzip/tiny/module"), Goal::Absolute, kFlatMiB},
        {"unzip one of 500 MiB: growth", "MiB", growth("unzip/large/module"),
         "one small entry", growth("unzip/tiny/module"), Goal::Absolute, kFlatMiB},

        {"each of 1,000 queued uploads", "ms", ms("upload/queue/1000") / 1000,
         "each of 100", ms("upload/queue/100") / 100, Goal::Ratio, 1.3},
    };
    // clang-format on
}

QString amount(double value, const char *unit)
{
    // One decimal below 100, none from there on: 7.25 MiB keeps a decimal, while 1234.4 ms reads
    // "1234 ms".
    return QString::number(value, 'f', value < 100 ? 1 : 0) + ' ' + unit;
}

void printRow(const QString &work, const QString &figure, const QString &baseline,
              const QString &baselineName, const QString &verdict)
{
    // The heading goes through the same widths as the rows, which keeps the columns in line.
    std::printf("%-33s %9s  %9s %-27s %s\n", qPrintable(work), qPrintable(figure),
                qPrintable(baseline), qPrintable(baselineName), qPrintable(verdict));
}

// With two significant digits at least, and as many decimals as it takes to tell it from the limit,
// so that a ratio just past its goal never reads as the goal itself.
QString ratio(double reached, double limit)
{
    constexpr int kMostDecimals = 6;
    int decimals = 2;
    // Below 1, the logarithm counts the leading zeros: 0.0523 has a floor of -2, so it gets 1 + 2
    // = 3 decimals and reads 0.052. Zero has no logarithm and keeps two decimals.
    if (reached > 0 && reached < 1)
        decimals = std::clamp(1 - int(std::floor(std::log10(reached))), decimals, kMostDecimals);
    // With a limit of 1.05, a ratio of 1.0504 reads 1.05, then 1.050, and stops at 1.0504. A ratio
    // equal to the limit gains no decimals, and the cap ends the search for one that differs too
    // little to show.
    while (decimals < kMostDecimals && reached != limit
           && QString::number(reached, 'f', decimals).toDouble() == limit)
        ++decimals;
    return QString::number(reached, 'f', decimals) + " x";
}

void printGoal(const Goal &goal)
{
    const bool isAbsolute = goal.kind == Goal::Absolute;
    const double reached = isAbsolute ? goal.figure : goal.figure / goal.baseline;

    // Empty for an Absolute goal, but still padded below, so that the goals stay in one column.
    QString verdict = isAbsolute ? QString() : ratio(reached, goal.limit);
    if (goal.kind != Goal::ForComparison) {
        // The verdict compares the unrounded figure, and reaching the limit exactly counts as met.
        verdict = QString::asprintf("%-7s %-7s at most %g %s", qPrintable(verdict),
                                    reached <= goal.limit ? "met" : "MISSED", goal.limit,
                                    isAbsolute ? goal.unit : "x");
    }
    printRow(goal.work, amount(goal.figure, goal.unit), amount(goal.baseline, goal.unit),
             goal.baselineName, verdict);
}

} // namespace

void printGoals(const Results &results)
{
    printRow("work", "figure", "baseline", {}, "ratio   goal");
    for (const Goal &goal : goalsOf(results)) {
        // NaN has to be caught here, because every comparison with it is false and the row would
        // read as MISSED.
        if (!std::isnan(goal.figure) && !std::isnan(goal.baseline))
            printGoal(goal);
    }
}
