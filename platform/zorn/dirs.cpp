#include "dirs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <dlfcn.h>

namespace zorn::dirs {

QString officeHome()
{
    const QString home = qEnvironmentVariable("VANTIL_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vantil";
}

QString harvaneHome()
{
    return officeHome() + "/products";
}

QString downloadTemplates()
{
    return officeHome() + "/templates/download";
}

QString frameworks(const QString &subPath)
{
    static const QString folder = [] {
        static const char inThisLibrary = 0;
        Dl_info library;
        dladdr(&inThisLibrary, &library);
        return QFileInfo(QFile::decodeName(library.dli_fname)).absolutePath();
    }();
    return subPath.isEmpty() ? folder : folder + '/' + subPath;
}

QString compactLaunchExePath()
{
    const QString path = frameworks("vantil-launcher");
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace zorn::dirs
