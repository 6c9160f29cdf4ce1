#pragma once

#include <QString>

// Tells the suite's monitoring plug-in of a failure. The plug-in is looked for once per process;
// without it, nothing happens.
void postMonitorFailure(const QString &module, const QString &operation, const QString &detail);
