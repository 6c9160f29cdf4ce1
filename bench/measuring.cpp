#include "measuring.h"

#include "suite/files.h"
#include "suite/waiting.h"

#include <QProcess>
#include <QRegularExpression>

#include <malloc.h>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr char kResetPeakCommand[] = "5";

double peakResidentMiB()
{
    static const QRegularExpression field(R"(VmHWM:\s*(\d+) kB)");
    const QRegularExpressionMatch match = field.match(readFile("/proc/self/status"));
    verify(match.hasMatch(), "the system does not tell the peak of memory");
    return match.captured(1).toDouble() / 1024;
}

} // namespace

void addBenchmark(const QString &name, const std::function<void(benchmark::State &)> &body)
{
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
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    verify(waitUntil([&] { return process.state() == QProcess::NotRunning; }, kNoTimeout)
               && process.error() == QProcess::UnknownError && process.exitCode() == 0,
           program + " failed");
    return process.readAll();
}

MemoryWatch::MemoryWatch()
{
    // What earlier work has freed could otherwise be used again without showing.
    malloc_trim(0);
    verify(writeFile("/proc/self/clear_refs", kResetPeakCommand),
           "cannot reset the peak of memory");
    m_startMiB = peakResidentMiB();
}

double MemoryWatch::growthMiB() const
{
    return peakResidentMiB() - m_startMiB;
}

GuiWatch::GuiWatch()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        m_longestMs = longestHoldMs();
        m_sinceTick.start();
    });
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.start(1);
    m_sinceTick.start();
}

double GuiWatch::longestHoldMs() const
{
    return std::max(m_longestMs, double(m_sinceTick.nsecsElapsed()) / 1e6);
}
