#pragma once

#include <QVariant>

// What the suite has stored about a user's cloud drive; invalid when it has not.
QVariant cloudUserSetting(const QString &userId, const QString &key);
