#pragma once

#include "panels/panels.h"
#include "suite/suite.h"

#include <optional>

constexpr int kExitBadUsage = 2;

struct CommandLine
{
    enum class Command { Help, Tour, Page, Panels };

    // Nothing, after one line on standard error, when the arguments make no sense.
    static std::optional<CommandLine> parse(const QStringList &arguments);
    static const char *usage();

    Command command = Command::Tour;
    Suite::Options suite;
    PanelsOptions panels;
};

// One line on standard error.
void complain(const QString &text);
