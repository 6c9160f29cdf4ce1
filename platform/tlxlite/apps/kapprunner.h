#pragma once

#include <tlxlite/global.h>

#include <QPointer>
#include <QSharedPointer>
#include <QVariant>

// What an application is started with.
struct KAppContext
{
    QPointer<QObject> widget;
    QVariantMap params;
};

// No application is here to be started, so a start is a line of launches.jsonl in the office home.
class TLXLITE_EXPORT KAppRunner
{
public:
    void runApp(const QString &appId, const QSharedPointer<KAppContext> &context,
                const QSharedPointer<QObject> &listener, int flags);
};
