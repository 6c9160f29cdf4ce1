#pragma once

#include <zorn/global.h>

#include <QString>

namespace zorn {

// The file name of the library that is loaded by this name.
ZORN_EXPORT QString getLibFileName(const QString &name);

namespace pluginconfig {

// A plug-in's folder, or a path below it. It is addons/<name>, unless the plug-in's setting "path"
// says that it is installed elsewhere.
ZORN_EXPORT QString getPluginPath(const QString &name, const QString &subPath);

} // namespace pluginconfig
} // namespace zorn

namespace kpluginconfig = zorn::pluginconfig;
