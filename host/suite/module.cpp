/*
 * Finds the module's library file by its plug-in name and looks up exports in it, through one
 * QLibrary that all lookups share.
 */
#include "module.h"

#include <zorn/pluginconfig.h>

#include <QLibrary>

QString Module::filePath()
{
    const QString name = "kvantilcorelite";
    return zorn::pluginconfig::getPluginPath(name, zorn::getLibFileName(name));
}

QFunctionPointer Module::resolve(const char *name)
{
    static QLibrary library(filePath());
    const QFunctionPointer function = library.resolve(name);
    if (!function)
        qFatal("%s", qPrintable(library.errorString()));
    return function;
}
