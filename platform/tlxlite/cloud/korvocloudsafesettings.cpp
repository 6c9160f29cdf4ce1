/*
 * Opens cloud.ini in the office home as INI settings, and reads the signed-in user's id from the
 * application's account, empty without one.
 */
#include "korvocloudsafesettings.h"

#include <tlxlite/account/klocalaccount.h>
#include <tlxlite/core/applicationchild.h>
#include <zorn/dirs.h>

KORVOCloudSafeSettings::KORVOCloudSafeSettings()
    : QSettings(zorn::dirs::officeHome() + "/cloud.ini", IniFormat)
{
}

QString getUserId()
{
    const auto *account = applicationChild<KLocalAccount>();
    return account ? account->user().userId : QString();
}
