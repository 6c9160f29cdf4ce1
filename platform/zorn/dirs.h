#pragma once

#include <zorn/global.h>

#include <QString>

namespace zorn::dirs {

// Everything written lies under this folder: $VANTIL_HOME, or "vantil" in the user's data folder.
ZORN_EXPORT QString officeHome();

// Where the maker's products keep their data, a folder each.
ZORN_EXPORT QString harvaneHome();

ZORN_EXPORT QString downloadTemplates();

// The folder of the suite's programs and libraries, or a path below it.
ZORN_EXPORT QString frameworks(const QString &subPath);

// The program that opens pages in the suite; empty when it is not installed.
ZORN_EXPORT QString compactLaunchExePath();

} // namespace zorn::dirs
