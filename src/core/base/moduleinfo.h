#pragma once

#include <QString>
#include <QVariant>

// The name under which the suite installs and loads this module.
constexpr char kPluginName[] = "kvantilcorelite";

// About the file that this code was loaded from.
QString currentModulePath();
QString currentModuleDir();
// In lower case and without the extension.
QString currentModuleName();
// As "a.b.c.d"; empty for a file without a version.
QString currentModuleVersion();

// A value of the module's group in the suite's plug-in settings.
QVariant moduleSetting(const QString &key, const QVariant &defaultValue = {});

// The folder of a plug-in of the suite.
QString pluginPathOf(const QString &name);

// The file of a loaded module or, when it is not loaded, the file that its plug-in would have.
QString GetModulePath(const QString &moduleName);
