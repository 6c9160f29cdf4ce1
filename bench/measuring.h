#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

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

// What the GUI thread has done, event by event. An event is taken to last until the next begins or
// the loop waits, so an event sent from within another takes the rest of the other's time.
class EventLog : public QObject
{
public:
    struct Entry
    {
        // Null for the loop's waiting.
        const char *receiver;
        const char *parent;
        int type;
        double ms;
        // The time for which the thread was at work, which the disk or other programs do not add
        // to.
        double cpuMs;
    };

    EventLog();

    // The entries since the last call, longest first.
    std::vector<Entry> take();

    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    void close();
    void open(const QObject *receiver, int type);

    std::vector<Entry> m_entries;
    Entry m_current{};
    QElapsedTimer m_sinceStart;
    double m_cpuAtStartMs = 0;
};

// The longest time for which the event loop has kept a fast timer waiting since this object was
// made. It is too high by up to the timer's millisecond. A long hold is told on standard error with
// what filled it.
class GuiWatch
{
public:
    GuiWatch();

    double longestHoldMs() const;

private:
    void tell(double holdMs);

    EventLog m_events;
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    double m_longestMs = 0;
};
