/*
 * Adds entries to the user's collection in the marketplace and removes them. Both operations build
 * their address with collectionUrl() and go through send(), which reduces the reply to a flag and
 * its "data". A caller therefore cannot tell a refusal from a failed request, but a false return
 * value means that nothing was sent and no callback will come.
 */
#include "ugccollectionrequests.h"

#include "core/base/clientinfo.h"
#include "core/base/moduleinfo.h"
#include "core/base/suiteservices.h"
#include "core/base/vantilnetwork.h"

#include <tlxlite/core/jsonhelper.h>

using namespace kvantilresnetwork;

namespace {

// What the collection expects of a resource that the user has uploaded from a desktop application.
constexpr int kPlatform = 8;
constexpr int kPosition = 1;
constexpr int kMobanType = 1;
constexpr int kState = 1;

// The address already has a query, so further parameters are added with "&", as
// requestRecordRemoval() does.
QString collectionUrl(const QString &operation)
{
    return ugcApiBaseUrl() + "/user_collect/" + operation
        + "?rmsp=" + buildPcClientId(currentModuleName());
}

// The cloud id, size, md5 and preview links are read as they stand, so the steps that fill them
// must have run before.
QJsonObject recordOf(const KUgcResourceInfo &info)
{
    // Without any preview link this is empty text, and the entry is still sent. The same link
    // serves as the big and the small thumbnail.
    const QString thumbnail = info.previewCdnLinks.value(0);
    const QJsonObject meta{{"file_id", info.cloudFileId},
                           {"moban_type", kMobanType},
                           {"filesize", qint64(info.size)},
                           {"md5", info.md5},
                           {"storage_url", ""},
                           {"thumb_big_url", thumbnail},
                           {"thumb_small_url", thumbnail},
                           {"author", ""},
                           {"author_url", ""},
                           {"state", kState},
                           {"ext", ""}};
    return {{"meta", meta},
            {"previews", QJsonArray()},
            {"mb_name", info.name},
            {"resource_type", info.resType},
            {"file_format", info.suffix},
            {"mb_app", info.appType},
            {"platform", kPlatform},
            {"resource_from", "user"},
            {"position", kPosition}};
}

// A request that fails counts as one that is refused.
bool send(const QString &url, const QVariantMap &params, RequestKind kind,
          const std::function<void(bool ok, const QJsonValue &data)> &onDone)
{
    return sendVantilRequest(
        url, params, kind,
        [onDone](const QByteArray &body) {
            const QJsonObject reply = JsonHelper::convertByteArrayToQJson(body);
            // A reply without "result" compares unequal and counts as refused. The data may be
            // undefined even when the flag is true.
            onDone(reply["result"] == "ok", reply["data"]);
        },
        [onDone](const DownloadFailInfo &) { onDone(false, {}); });
}

} // namespace

QString ugcApiBaseUrl()
{
    return domainUrl(kMarketDomain, "/proxy/resource-lib");
}

bool requestRecordAdd(const KUgcResourceInfo &info,
                      const std::function<void(bool added, const QVariantMap &entry)> &onDone)
{
    // The service takes a list, so the single record is wrapped in an array.
    const QVariantMap params{
        {"header", QVariantMap{{"Content-Type", "application/json"}}},
        {"data", JsonHelper::convertQJsonToString(QJsonArray{recordOf(info)})}};
    return send(collectionUrl("v2/add"), params, Post, [onDone](bool ok, const QJsonValue &data) {
        // Indexing a JSON value that has no such member or element gives undefined, not an error.
        // A reply of {"result":"ok"} thus ends as onDone(true, {}).
        onDone(ok, data["list"][0].toObject().toVariantMap());
    });
}

bool requestRecordRemoval(const QString &id, const std::function<void(bool removed)> &onDone)
{
    return send(collectionUrl("v1/del") + "&collect_ids=" + QUrl::toPercentEncoding(id), {}, Delete,
                [onDone](bool ok, const QJsonValue &) { onDone(ok); });
}
