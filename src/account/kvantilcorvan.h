#pragma once

#include <kvantilcorelite/ikvantilcorvan.h>

#include <QObject>

// It keeps no state, so a request in flight may outlive it.
class KVantilCorvan : public IKVantilCorvan, public QObject
{
public:
    // Null once the application has begun to quit.
    static IKVantilCorvan *instance();

    void getActivityDatasAsync(QObject *context, const QString &position, ActivitiesCallback done,
                               bool flag, int number, const QVariantMap &extra) override;
    void reportShow(const QString &mkKey, int rp) override;
    void reportClick(const QString &mkKey, const QString &buttonName) override;
};
