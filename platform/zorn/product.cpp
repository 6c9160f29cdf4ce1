#include "product.h"

#include "settings.h"

#include <QCoreApplication>

QString zorn::appName()
{
    return QCoreApplication::applicationName();
}

bool zorn::product::isHalvShelllessMode(bool)
{
    return kcmc::support("ShelllessMode");
}

QString zorn::info::version()
{
    return QStringLiteral("1.0.0");
}
