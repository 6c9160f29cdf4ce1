#include "localmarket.h"
#include "routes.h"
#include "storedids.h"
#include "suite/files.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

QString recordsDir(const LocalMarket &market)
{
    return market.folder() + "/collection/";
}

MarketResponse addRecord(const LocalMarket &market, const MarketRequest &request)
{
    const QJsonObject record = QJsonDocument::fromJson(request.body)[0].toObject();
    if (record.isEmpty())
        return MarketResponse::error(400, "badBody");

    const QString id = newStoredId();
    if (!writeFile(recordsDir(market) + id, QJsonDocument(record).toJson()))
        return MarketResponse::error(507, "cannotStore");
    return MarketResponse::ok({{"list", QJsonArray{QJsonObject{{"id", id}, {"collect_id", id}}}}});
}

MarketResponse removeRecord(const LocalMarket &market, const MarketRequest &request)
{
    return QFile::remove(recordsDir(market) + toStoredId(request.queryValue("collect_ids")))
        ? MarketResponse::ok()
        : MarketResponse::error(404, "notFound");
}

} // namespace

void addCollectionRoutes(LocalMarket &market)
{
    const QString api = "/proxy/resource-lib/user_collect";
    market.addRoute("POST", api + "/v2/add",
                    [&market](const MarketRequest &request) { return addRecord(market, request); });
    market.addRoute("DELETE", api + "/v1/del", [&market](const MarketRequest &request) {
        return removeRecord(market, request);
    });
}

QStringList collectionRecordIds(const LocalMarket &market)
{
    return QDir(recordsDir(market)).entryList(QDir::Files);
}
