#include "cloudsettings.h"

#include <tlxlite/cloud/korvocloudsafesettings.h>

QVariant cloudUserSetting(const QString &userId, const QString &key)
{
    KORVOCloudSafeSettings settings;
    settings.beginGroup("UserCenter");
    settings.beginGroup(userId);
    return settings.value(key);
}
