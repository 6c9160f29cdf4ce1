#pragma once

#include "suite/suite.h"

#include <functional>

// Uses each area of the module once and prints a line for each step. Returns the exit status.
int runTour(const Suite::Options &options);

class Tour
{
public:
    explicit Tour(Suite &suite);

    Suite &suite() { return m_suite; }

    // The local marketplace. A step that asks for it is skipped when the tour runs against another.
    LocalMarket &market();

    // Names the steps that follow.
    void enter(const char *area) { m_area = area; }
    // The body checks its outcome with require() and returns a few words on what it saw.
    void step(const QString &title, const std::function<QString()> &body);

    // Ends the running step as a failure.
    [[noreturn]] static void fail(const QString &reason);

    // Prints the count of the steps; false when one has failed.
    bool finish() const;

private:
    Suite &m_suite;
    const char *m_area = "";
    int m_passed = 0;
    int m_failed = 0;
    int m_skipped = 0;
};

// Ends the running step as a failure unless the condition holds. It throws, so it belongs in the
// step's own body and never in a callback.
inline void require(bool condition, const QString &otherwise)
{
    if (!condition)
        Tour::fail(otherwise);
}

// The areas, in the order of the tour; a file each.
void tourCore(Tour &tour);
void tourAccount(Tour &tour);
void tourCloud(Tour &tour);
void tourUserResources(Tour &tour);
void tourResources(Tour &tour);
void tourBridge(Tour &tour);
void tourPanels(Tour &tour);
