#pragma once

#include "suite/suite.h"

struct PanelsOptions
{
    QString skin = "light";
    // When set, the panels are saved there as pictures and not shown.
    QString screenshotFolder;
};

// Shows the calendar, a skeleton page and the font notice until all three are closed. Returns the
// exit status.
int runPanels(const Suite::Options &suiteOptions, const PanelsOptions &options);
