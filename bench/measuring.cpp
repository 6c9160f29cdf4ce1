/*
 * Gives the benchmark bodies their tools: registration with common settings, a check that throws,
 * a way to run other programs, and watches over memory and the GUI thread. GuiWatch measures the
 * gaps between the ticks of a fast timer and empties its EventLog at each tick, so the entries it
 * tells belong to the hold that has just ended. The log is a chain in which opening an entry
 * closes the one before.
 */
#include "measuring.h"

#include "suite/files.h"
#include "suite/waiting.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMetaEnum>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace {

// Linux takes this as the order to set the peak back to the present resident size.
constexpr char kResetPeakCommand[] = "5";
// Half a frame, which an idle loop on a busy machine seldom reaches.
constexpr double kToldHoldMs = 8;
constexpr size_t kToldEntries = 3;

double peakResidentMiB()
{
    static const QRegularExpression field(R"(VmHWM:\s*(\d+) kB)");
    const QRegularExpressionMatch match = field.match(readFile("/proc/self/status"));
    verify(match.hasMatch(), "the system does not tell the peak of memory");
    // The kernel's kB are 1,024 bytes, so 20480 kB are 20 MiB.
    return match.captured(1).toDouble() / 1024;
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QByteArray describe(const EventLog::Entry &entry)
{
    if (!entry.receiver)
        return "waiting";
    // Types without a name in the enum, such as those an application registers, give null and are
    // shown by number.
    const char *type = QMetaEnum::fromType<QEvent::Type>().valueToKey(entry.type);
    QByteArray text =
        (type ? QByteArray(type) : QByteArray::number(entry.type)) + " to " + entry.receiver;
    return entry.parent ? text + " in " + entry.parent : text;
}

} // namespace

void addBenchmark(const QString &name, const std::function<void(benchmark::State &)> &body)
{
    // A single iteration leaves the repeating to the rounds in main. Process time counts the work
    // of all threads, not just of the one that runs the body.
    benchmark::RegisterBenchmark(qPrintable(name), body)
        // Or one benchmark would pay for writing out the files of the last.
        ->Setup([](const benchmark::State &) { sync(); })
        ->Iterations(1)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

void verify(bool condition, const QString &otherwise)
{
    if (!condition)
        throw std::runtime_error(otherwise.toStdString());
}

QByteArray runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // Standard error goes straight through to ours, so the returned output is standard output
    // alone.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // A program that cannot start also ends up as NotRunning, and only error() tells it apart.
    // UnknownError is what QProcess reports when nothing went wrong.
    verify(waitUntil([&] { return process.state() == QProcess::NotRunning; }, kNoTimeout)
               && process.error() == QProcess::UnknownError && process.exitCode() == 0,
           program + " failed");
    return process.readAll();
}

MemoryWatch::MemoryWatch()
{
    // What earlier work has freed could otherwise be used again without showing.
    malloc_trim(0);
    // The process has just one peak, so a second watch made during the life of this one would
    // reset it and spoil the first one's growth.
    verify(writeFile("/proc/self/clear_refs", kResetPeakCommand),
           "cannot reset the peak of memory");
    m_startMiB = peakResidentMiB();
}

double MemoryWatch::growthMiB() const
{
    return peakResidentMiB() - m_startMiB;
}

EventLog::EventLog()
{
    // A filter on the application sees the events of all objects in the GUI thread, so the
    // application must exist by now.
    QCoreApplication::instance()->installEventFilter(this);
    // Without an entry for the waiting, idle time would be charged to the last event.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { open(nullptr, QEvent::None); });
    open(nullptr, QEvent::None);
}

std::vector<EventLog::Entry> EventLog::take()
{
    // Counts the entry in progress up to now. It stays current, so an event that is still running
    // goes on as a second entry with the time after this call.
    close();
    std::vector<Entry> entries = std::exchange(m_entries, {});
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.ms > b.ms; });
    return entries;
}

bool EventLog::eventFilter(QObject *receiver, QEvent *event)
{
    open(receiver, event->type());
    // The event goes on to its receiver; the log only looks.
    return false;
}

void EventLog::close()
{
    m_current.ms = double(m_sinceStart.nsecsElapsed()) / 1e6;
    m_current.cpuMs = threadCpuMs() - m_cpuAtStartMs;
    m_entries.push_back(m_current);
    // The clocks restart after the entry is stored, so the storing is charged to no event.
    m_sinceStart.start();
    m_cpuAtStartMs = threadCpuMs();
}

void EventLog::open(const QObject *receiver, int type)
{
    // Has to come first, as it completes the old m_current, which is replaced below.
    close();
    // The names are static, and outlast the objects.
    const QObject *parent = receiver ? receiver->parent() : nullptr;
    m_current = {receiver ? receiver->metaObject()->className() : nullptr,
                 parent ? parent->metaObject()->className() : nullptr, type, 0, 0};
}

GuiWatch::GuiWatch()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // About 1 ms while the loop is idle. If a handler keeps the loop for 40 ms, the next tick
        // comes late and finds those 40 ms here.
        const double holdMs = double(m_sinceTick.nsecsElapsed()) / 1e6;
        m_longestMs = std::max(m_longestMs, holdMs);
        tell(holdMs);
        // Started after the telling, so that writing the report does not count towards the next
        // hold.
        m_sinceTick.start();
    });
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.start(1);
    m_sinceTick.start();
}

void GuiWatch::tell(double holdMs)
{
    // Taken even after a short hold, or its entries would turn up in the report of the next long
    // one.
    const std::vector<EventLog::Entry> entries = m_events.take();
    if (holdMs <= kToldHoldMs)
        return;

    std::fprintf(stderr, "GUI thread held %.1f ms by %zu entries, longest:\n", holdMs,
                 entries.size());
    for (size_t i = 0; i < std::min(entries.size(), kToldEntries); ++i) {
        std::fprintf(stderr, "  %.1f ms (at work %.1f ms) %s\n", entries[i].ms, entries[i].cpuMs,
                     describe(entries[i]).constData());
    }
}

double GuiWatch::longestHoldMs() const
{
    // A hold that is still going on has had no tick to record it, so the time since the last tick
    // counts too.
    return std::max(m_longestMs, double(m_sinceTick.nsecsElapsed()) / 1e6);
}
