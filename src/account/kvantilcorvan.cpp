#include "kvantilcorvan.h"

#include "core/base/clientinfo.h"
#include "core/base/datareport.h"
#include "core/base/kcontextbinder.h"
#include "core/base/kperappsingleton.h"
#include "core/base/logging.h"

#include <tlxlite/account/kprivilegeresource.h>

#include <QJsonArray>

namespace {

constexpr int kDefaultPlatform = 8;
constexpr int kClickProbability = 1;

QList<CorvanMaterial> readMaterials(const QJsonArray &elements)
{
    QList<CorvanMaterial> materials;
    for (const QJsonValue &element : elements) {
        const QJsonObject json = element.toObject();
        if (!json.isEmpty()) {
            materials.append({json["id"].toInt(), json["name"].toString(), json["style_id"].toInt(),
                              json["element"].toObject()});
        }
    }
    return materials;
}

CorvanActivityData readActivity(const QJsonObject &json)
{
    CorvanActivityData activity;
    activity.id = json["id"].toInt();
    activity.name = json["name"].toString();
    activity.systemId = json["system_id"].toString();
    activity.abGroup = json["ab_group"].toString();
    activity.abType = json["ab_type"].toInt();
    activity.materials = readMaterials(json["config"]["material"].toArray());
    activity.packageId = json["package_id"].toInt();
    activity.channelCode = json["channel_code"].toString();
    activity.rawDataItem = json;
    activity.maxAgeSec = json["max_age_sec"].toInt();
    activity.endTime = json["end_time"].toInt();
    activity.mkKey = json["mk_key"].toString();
    return activity;
}

QList<CorvanActivityData> readAnswer(CorvanStatus status, const QList<QJsonObject> &items)
{
    if (status != CorvanStatus::Success) {
        logInfo("getActivityDatasAsync failed. request api failed");
        return {};
    }

    QList<CorvanActivityData> activities;
    for (const QJsonObject &item : items)
        activities.append(readActivity(item["rawDataItem"].toObject()));
    return activities;
}

void reportActivity(const QString &event, const QString &mkKey, const ReportFields &extra, int rp)
{
    if (mkKey.isEmpty())
        return;

    ReportFields fields{{"mk_key", mkKey}, {"rp", QString::number(rp)}};
    fields.insert(extra);
    postPlainDataReportEvent(event, fields, uint(rp));
}

} // namespace

IKVantilCorvan *KVantilCorvan::instance()
{
    return vantil::base::KPerAppSingleton<KVantilCorvan>::instance();
}

void KVantilCorvan::getActivityDatasAsync(QObject *context, const QString &position,
                                          ActivitiesCallback done, bool flag, int number,
                                          const QVariantMap &extra)
{
    QVariantMap params = extra;
    if (!params.contains("platform"))
        params.insert("platform", kDefaultPlatform);

    const auto answer = [done = std::move(done)](CorvanStatus status,
                                                 const QList<QJsonObject> &items) {
        const QList<CorvanActivityData> activities = readAnswer(status, items);
        if (done)
            done(activities);
    };
    KPrivilegeResource::getCorvanConfigAsync(position, pcPrefix() + "orvo_vantilcorvan", context,
                                             KContextBinder(context, answer), flag, number, params,
                                             true);
}

void KVantilCorvan::reportShow(const QString &mkKey, int rp)
{
    reportActivity("corvan_show", mkKey, {}, rp);
}

void KVantilCorvan::reportClick(const QString &mkKey, const QString &buttonName)
{
    ReportFields extra;
    if (!buttonName.isEmpty())
        extra.insert("button_name", buttonName);
    reportActivity("corvan_click", mkKey, extra, kClickProbability);
}
