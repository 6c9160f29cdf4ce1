#include "home.h"

#include "commandline.h"

#include <zorn/dirs.h>

#include <QDir>
#include <QTemporaryFile>

void makeHomeAbsolute()
{
    const QString home = qEnvironmentVariable("VANTIL_HOME");
    if (!home.isEmpty() && QDir::isRelativePath(home))
        qputenv("VANTIL_HOME", QFile::encodeName(QDir(home).absolutePath()));
}

bool homeIsUsable()
{
    // A home that cannot take a file would show only later, as a network error and a warning of
    // Qt's. Writing one tries what the suite does next, and tells why it fails, as mkpath does not.
    const QString home = zorn::dirs::officeHome();
    QDir().mkpath(home);
    QTemporaryFile probe(home + "/.probe-XXXXXX");
    if (probe.open() && probe.write("x") == 1 && probe.flush())
        return true;
    complainOfHome(home, probe.errorString());
    return false;
}

void complainOfHome(const QString &path, const QString &reason)
{
    complain("Cannot make or write the home " + path + ": " + reason + '.');
}
