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

bool kcmc::support(const char *key)
{
    return QSettings(dirs::officeHome() + "/switches.ini", QSettings::IniFormat)
        .value(key)
        .toBool();
}

} // namespace zorn
