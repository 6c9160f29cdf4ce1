#include "product.h"

#include <QCoreApplication>

QString zorn::appName()
{
    return QCoreApplication::applicationName();
}

QString zorn::info::version()
{
    return QStringLiteral("1.0.0");
}
