#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>

// The counters that a benchmark may set beside its time.
constexpr char kGrowthMiB[] = "growth_MiB";
constexpr char kHoldMs[] = "hold_ms";

// The body's loop runs once, and is timed by the clock on the wall.
void addBenchmark(const QString &name, const std::function<void(benchmark::State &)> &body);

// Work that went wrong has no time worth telling. This throws, so it never belongs in a callback.
void verify(bool condition, const QString &otherwise);

// Runs the event loop until the program has succeeded, and returns its output.
QByteArray runProgram(const QString &program, const QStringList &arguments);

// How far the process's resident memory has risen, at its peak, since this object was made.
class MemoryWatch
{
public:
    MemoryWatch();

    double growthMiB() const;

private:
    double m_startMiB = 0;
};

// The longest time for which the event loop has kept a fast timer waiting since this object was
// made. It is too high by up to the timer's millisecond.
class GuiWatch
{
public:
    GuiWatch();

    double longestHoldMs() const;

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    double m_longestMs = 0;
};
