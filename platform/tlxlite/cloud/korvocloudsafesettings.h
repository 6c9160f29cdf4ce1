#pragma once

#include <tlxlite/global.h>

#include <QSettings>

// What the suite has stored about the cloud drive: cloud.ini in the office home.
class TLXLITE_EXPORT KORVOCloudSafeSettings : public QSettings
{
public:
    KORVOCloudSafeSettings();
};

// Whose group of these settings is the current one. Empty when nobody is signed in.
TLXLITE_EXPORT QString getUserId();
