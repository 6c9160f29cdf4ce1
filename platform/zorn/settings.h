#pragma once

#include <zorn/global.h>

#include <QSettings>

namespace zorn {

// The plug-ins' settings, a group each: plugins.ini in the office home.
class ZORN_EXPORT KPluginsSettings : public QSettings
{
public:
    explicit KPluginsSettings(Scope scope = UserScope);
};

namespace kcc {

// The same settings as the suite's configuration centre presents them.
class ZORN_EXPORT KCCPluginsSettings : public KPluginsSettings
{
public:
    explicit KCCPluginsSettings(bool machineWide);

    QVariant value(const QString &key, const QVariant &defaultValue, bool encrypted) const;
};

} // namespace kcc

// The customisation switches: switches.ini in the office home. A switch is off unless set.
namespace kcmc {

ZORN_EXPORT bool support(const char *key);
// An attribute of a customisation, stored as <key>/<attribute>. Empty unless set.
ZORN_EXPORT QString value(const QString &key, const QString &attribute);

} // namespace kcmc
} // namespace zorn
