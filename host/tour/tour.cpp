#include "tour.h"

#include "home.h"
#include "suite/files.h"
#include "suite/module.h"

#include <zorn/dirs.h>

#include <QDir>

#include <cstdio>

namespace {

struct StepFailed
{
    QString reason;
};

struct StepSkipped
{
};

void printLine(const char *outcome, const char *area, const QString &text)
{
    std::printf("%-4s  %-9s  %s\n", outcome, area, qUtf8Printable(text));
    std::fflush(stdout);
}

void tourQuit(Tour &tour)
{
    tour.step("quit", [&] {
        tour.suite().quit();
        require(!coreLite(), "the interface is still handed out");
        return "the interface is gone";
    });
}

// The home goes when the tour ends, and with it the log that would tell why a step failed.
void printEndOfLog()
{
    constexpr int kLines = 20;
    const QString log = zorn::dirs::officeHome() + "/log.txt";
    const QStringList lines = QString::fromUtf8(readFile(log)).split('\n', Qt::SkipEmptyParts);
    std::fprintf(stderr, "The last lines of %s, before the tour's home is removed:\n",
                 qUtf8Printable(log));
    for (const QString &line : lines.mid(std::max(0, int(lines.size()) - kLines)))
        std::fprintf(stderr, "  %s\n", qUtf8Printable(line));
}

constexpr std::pair<const char *, void (*)(Tour &)> kAreas[] = {
    {"core", tourCore},           {"account", tourAccount},
    {"cloud", tourCloud},         {"uploads", tourUserResources},
    {"resources", tourResources}, {"bridge", tourBridge},
    {"panels", tourPanels},       {"core", tourQuit},
};

} // namespace

int runTour(const Suite::Options &options)
{
    const TemporaryHome home(std::nothrow);
    if (!home.isValid()) {
        complainOfHome(QDir::temp().filePath("vantil-XXXXXX"), home.errorString());
        return EXIT_FAILURE;
    }
    Suite suite(options);
    Tour tour(suite);

    for (const auto &[area, steps] : kAreas) {
        tour.enter(area);
        steps(tour);
    }
    if (tour.finish())
        return EXIT_SUCCESS;
    printEndOfLog();
    return EXIT_FAILURE;
}

Tour::Tour(Suite &suite)
    : m_suite(suite)
{
}

LocalMarket &Tour::market()
{
    if (!m_suite.market())
        throw StepSkipped();
    return *m_suite.market();
}

void Tour::step(const QString &title, const std::function<QString()> &body)
{
    try {
        printLine("ok", m_area, title + ": " + body());
        ++m_passed;
    } catch (const StepFailed &failure) {
        printLine("FAIL", m_area, title + ": " + failure.reason);
        ++m_failed;
    } catch (const StepSkipped &) {
        printLine("skip", m_area, title + ": needs the local marketplace");
        ++m_skipped;
    }
}

void Tour::fail(const QString &reason)
{
    throw StepFailed{reason};
}

bool Tour::finish() const
{
    std::printf("tour: %d passed, %d failed", m_passed, m_failed);
    if (m_skipped > 0)
        std::printf(", %d skipped", m_skipped);
    std::printf("\n");
    return m_failed == 0;
}
