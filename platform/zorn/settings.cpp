#include "settings.h"

#include "dirs.h"

namespace zorn {

KPluginsSettings::KPluginsSettings(Scope)
    : QSettings(dirs::officeHome() + "/plugins.ini", IniFormat)
{
}

kcc::KCCPluginsSettings::KCCPluginsSettings(bool) {}

QVariant kcc::KCCPluginsSettings::value(const QString &key, const QVariant &defaultValue,
                                        bool) const
{
    return QSettings::value(key, defaultValue);
}

static QVariant customisation(const QString &key)
{
    return QSettings(dirs::officeHome() + "/switches.ini", QSettings::IniFormat).value(key);
}

bool kcmc::support(const char *key)
{
    return customisation(key).toBool();
}

QString kcmc::value(const QString &key, const QString &attribute)
{
    return customisation(key + '/' + attribute).toString();
}

} // namespace zorn
