#pragma once

#include <zorn/global.h>

#include <QString>

namespace zorn {

// The application that the process is serving at this moment: "orvo", "orve" or "orvi".
ZORN_EXPORT QString appName();

namespace product {

// Whether the applications run on their own, without the shell: the switch "ShelllessMode".
ZORN_EXPORT bool isHalvShelllessMode(bool refresh);

} // namespace product

namespace info {

ZORN_EXPORT QString version();

} // namespace info
} // namespace zorn
