// The cloud tools, and the storage behind them. An upload is three requests: for a slot, with the
// bytes, and the commit. Between the last two the bytes lie in "staging", under their key and their
// digest; the commit moves them to "files", under their id.

#include "localmarket.h"
#include "routes.h"
#include "storedids.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QUuid>

namespace {

constexpr char kApiPath[] = "/proxy/tools/api/cloud";
constexpr char kParentId[] = "9007199254740993";
constexpr int kStagingDays = 1;

QString filesDir(const LocalMarket &market)
{
    return market.folder() + "/files/";
}

QString stagingDir(const LocalMarket &market)
{
    return market.folder() + "/staging/";
}

QString stagedPath(const LocalMarket &market, const QString &key, const QString &sha1)
{
    return stagingDir(market) + QUrl::toPercentEncoding(key + '-' + sha1);
}

// What was sent but never committed.
void dropAbandonedUploads(const LocalMarket &market)
{
    const QDateTime limit = QDateTime::currentDateTime().addDays(-kStagingDays);
    const QFileInfoList files = QDir(stagingDir(market)).entryInfoList(QDir::Files);
    for (const QFileInfo &file : files) {
        if (file.lastModified() < limit)
            QFile::remove(file.filePath());
    }
}

QString sha1Of(const MarketRequest &request)
{
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    sha1.addData(request.body);
    if (QFile file(request.bodyFile); file.exists() && file.open(QIODevice::ReadOnly))
        sha1.addData(&file);
    return sha1.result().toHex();
}

MarketResponse offerSlot(const LocalMarket &market)
{
    const QString url =
        market.url() + "/storage/upload/" + QUuid::createUuid().toString(QUuid::Id128);
    const QJsonObject request{
        {"url", url}, {"headers", QJsonObject{{"Content-Type", "application/octet-stream"}}}};
    const QJsonObject response{{"args_key", "header.x-storage-key"}, {"args_etag", "header.etag"}};
    return MarketResponse::ok({{"url", url},
                               {"request", request},
                               {"response", response},
                               {"parent_id", kParentId},
                               {"store", "local"}});
}

MarketResponse store(const LocalMarket &market, const MarketRequest &request)
{
    const QString key = request.captures[0];
    const QString sha1 = sha1Of(request);
    if (!request.saveBody(stagedPath(market, key, sha1)))
        return MarketResponse::error(507, "cannotStore");

    MarketResponse response;
    response.headers = {{"X-Storage-Key", key}, {"ETag", sha1}};
    return response;
}

MarketResponse commit(const LocalMarket &market, const QJsonObject &body)
{
    QFile staged(stagedPath(market, body["key"].toString(), body["etag"].toString()));
    if (!staged.exists())
        return MarketResponse::error(404, "notStored");
    if (body["sha1"] != body["etag"] || body["size"].toVariant().toLongLong() != staged.size()) {
        staged.remove();
        return MarketResponse::error(409, "contentMismatch");
    }

    const QString id = newStoredId();
    if (!QDir().mkpath(filesDir(market)) || !staged.rename(filesDir(market) + id))
        return MarketResponse::error(507, "cannotStore");
    return MarketResponse::ok({{"id", id}});
}

MarketResponse tellAddress(const LocalMarket &market, const MarketRequest &request)
{
    const QString id = toStoredId(request.queryValue("file_id"));
    return QFile::exists(filesDir(market) + id)
        ? MarketResponse::ok({{"url", market.url() + "/storage/files/" + id}})
        : MarketResponse::error(404, "notFound");
}

MarketResponse deleteFile(const LocalMarket &market, const MarketRequest &request)
{
    return QFile::remove(filesDir(market) + toStoredId(request.json().value("file_id").toVariant()))
        ? MarketResponse::ok()
        : MarketResponse::error(404, "notFound");
}

} // namespace

void addCloudToolsRoutes(LocalMarket &market)
{
    dropAbandonedUploads(market);

    const QString api = kApiPath;
    market.addRoute("PUT", api + "/v2/upload", [&market](const MarketRequest &request) {
        const QJsonObject body = request.json();
        return body.contains("key") ? commit(market, body) : offerSlot(market);
    });
    market.addRoute("GET", api + "/v1/file_url", [&market](const MarketRequest &request) {
        return tellAddress(market, request);
    });
    market.addRoute("PUT", api + "/v1/delete_file", [&market](const MarketRequest &request) {
        return deleteFile(market, request);
    });

    market.addRoute("PUT", "/storage/upload/(\\w+)",
                    [&market](const MarketRequest &request) { return store(market, request); });
    market.addRoute("GET", "/storage/files/(\\d+)", [&market](const MarketRequest &request) {
        return MarketResponse::ofFile(filesDir(market) + request.captures[0]);
    });
}

QStringList committedFileIds(const LocalMarket &market)
{
    return QDir(filesDir(market)).entryList(QDir::Files);
}
