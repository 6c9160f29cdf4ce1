#pragma once

#include <QJsonObject>
#include <QVariant>

#include <functional>

class QObject;

// What an activity shows.
struct CorvanMaterial
{
    int id = 0;
    QString name;
    int styleId = 0;
    QJsonObject element;
};

// One activity. A value that the service left out, or gave in another type, is 0 or empty.
struct CorvanActivityData
{
    int id = 0;
    QString name;
    QString systemId;
    QString abGroup;
    int abType = 0;
    QList<CorvanMaterial> materials;
    int packageId = 0;
    QString channelCode;
    // All of it, as it was received.
    QJsonObject rawDataItem;
    int maxAgeSec = 0;
    int endTime = 0;
    // Names the activity in the reports.
    QString mkKey;
};

// The activities that the suite's operation service has configured for a placement.
// The module owns this object. Hosts call the operations by position: never reorder them.
class IKVantilCorvan
{
public:
    using ActivitiesCallback = std::function<void(const QList<CorvanActivityData> &activities)>;

    // done is called once, on a later turn, if the context still lives then. A failed request gives
    // an empty list. The last three arguments go to the service.
    virtual void getActivityDatasAsync(QObject *context, const QString &position,
                                       ActivitiesCallback done, bool flag, int number,
                                       const QVariantMap &extra) = 0;

    // Nothing is reported for an empty key. rp is the report's probability.
    virtual void reportShow(const QString &mkKey, int rp) = 0;
    virtual void reportClick(const QString &mkKey, const QString &buttonName) = 0;

protected:
    ~IKVantilCorvan() = default;
};
