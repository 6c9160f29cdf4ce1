#pragma once

#include <tlxlite/global.h>

#include <QHash>
#include <QString>

using KDcProbability = uint;

// The data collection: an event is a line of reports.jsonl in the office home.
class TLXLITE_EXPORT KDcInfoC
{
public:
    static KDcInfoC *instance();

    void postGeneralEvent(const QString &event, const QHash<QString, QString> &fields, uint first,
                          uint second, KDcProbability probability, bool immediate);
};

class TLXLITE_EXPORT KDcInfoCDetail
{
public:
    static QString getVersion();
    static QString getMC();
    static QString getHdid();

    // The switch "FirebasePlatform".
    static bool isFirebasePlatform();
};
