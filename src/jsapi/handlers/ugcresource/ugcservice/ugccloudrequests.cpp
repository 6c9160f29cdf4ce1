/*
 * Sends the requests that store, fetch and delete a cloud file, and cuts each reply down to the
 * value its caller needs. Storing takes three calls in order: requestCloudUpload() asks for a
 * place, uploadToStorageUrl() sends the file there, and commitCloudUpload() turns it into a cloud
 * file with an id. Fetching takes two, first the address and then the download. Small queries go
 * through sendVantilRequest(), while file transfers and the JSON bodies of putJson() go through
 * the network SDK. A value that a reply lacks arrives empty and not as a failure, so callers have
 * to test for it.
 */
#include "ugccloudrequests.h"

#include "core/base/clientinfo.h"
#include "core/base/moduleinfo.h"
#include "core/base/suiteservices.h"
#include "core/base/vantilnetwork.h"
#include "exactjson.h"

#include <tlxlite/core/jsonhelper.h>
#include <tlxlite/network/kvantilresnetworksdk.h>

using namespace kvantilresnetwork;
using kvantilresupload::UploadSuccessInfo;

namespace {

QString cloudToolsUrl(const QString &path)
{
    return domainUrl(kMarketDomain, "/proxy/tools/api/cloud" + path);
}

// For the request and for the commit; the service tells them apart by their bodies.
QString cloudUploadUrl()
{
    return cloudToolsUrl("/v2/upload");
}

QVariantMap jsonHeaders()
{
    return {{"Content-Type", "application/json; charset=utf8"}};
}

// A reply without an object under "data" gives an empty object, so the lookups that follow find
// nothing instead of failing.
QJsonObject dataOf(const QByteArray &reply)
{
    return JsonHelper::convertByteArrayToQJson(reply).value("data").toObject();
}

// The SDK passes its task id first, which nobody here needs.
template<typename Value>
KVantilResNetworkSDK::Callback<Value> withoutTaskId(const std::function<void(Value)> &callback)
{
    // Value is deduced from the callback, int for progress and a const reference for a failure.
    // The callback is copied in, as the call comes after the caller has returned, and an empty one
    // is passed over.
    return [callback](const QString &, Value value) {
        if (callback)
            callback(value);
    };
}

UploadArgs putArgs(const QString &url, const QVariantMap &headers)
{
    UploadArgs args;
    args.urls = QStringList(url);
    args.kind = Put;
    args.headers = headers;
    args.moduleName = currentModuleName();
    args.moduleVersion = currentModuleVersion();
    return args;
}

// The body travels as the data argument and localFilePath stays unset, the reverse of
// uploadToStorageUrl(). onResponse is called without a test, so it must be set; onFail may be
// empty.
void putJson(const QString &url, const QVariantMap &body, const UgcTextCallback &onResponse,
             const UgcFailureCallback &onFail)
{
    KVantilResNetworkSDK::getInstance().upload(
        putArgs(url, jsonHeaders()), toExactJson(body),
        [onResponse](const QString &, const UploadSuccessInfo &info) { onResponse(info.response); },
        [](const QString &, int) {}, withoutTaskId(onFail));
}

} // namespace

void requestCloudUpload(const QVariantMap &body,
                        const std::function<void(const QVariantMap &)> &onData,
                        const UgcFailureCallback &onFail)
{
    const QVariantMap params{{"data", toExactJson(body)}, {"header", jsonHeaders()}};
    const auto onReply = [onData](const QByteArray &reply) {
        onData(dataOf(reply).toVariantMap());
    };
    // An empty body is never sent. Either way of not sending ends in onFail before this returns,
    // with empty details.
    if (body.isEmpty() || !sendVantilRequest(cloudUploadUrl(), params, Put, onReply, onFail))
        onFail({});
}

void uploadToStorageUrl(
    const QVariantMap &headers, const QString &url, const QString &filePath,
    const std::function<void(const QString &response, const QVariantMap &result)> &onDone,
    const UgcPercentCallback &onProgress, const UgcFailureCallback &onFail)
{
    UploadArgs args = putArgs(url, headers);
    args.localFilePath = filePath;
    const auto onStored = [onDone](const QString &, const UploadSuccessInfo &info) {
        if (onDone)
            onDone(info.response, info.result);
    };
    // The data argument is empty because the content comes from args.localFilePath.
    KVantilResNetworkSDK::getInstance().upload(args, {}, onStored, withoutTaskId(onProgress),
                                               withoutTaskId(onFail));
}

void commitCloudUpload(const QVariantMap &body, const UgcTextCallback &onId,
                       const UgcFailureCallback &onFail)
{
    if (body.isEmpty())
        return onFail({});

    const auto onResponse = [onId](const QString &response) {
        // Both 42 and "42" give "42". A missing id, text that is no number, zero or a negative
        // number gives empty text, which tells the caller that there is no cloud file to use.
        const qint64 id = cloudIdOf(dataOf(response.toUtf8()).value("id").toVariant());
        onId(id > 0 ? QString::number(id) : QString());
    };
    putJson(cloudUploadUrl(), body, onResponse, onFail);
}

void requestCloudFileUrl(const QString &fileId, const UgcTextCallback &onUrl,
                         const UgcFailureCallback &onFail)
{
    // Encoded so that the id stays one parameter: "a&b" goes as "a%26b".
    const QUrl url(cloudToolsUrl("/v1/file_url?file_id=" + QUrl::toPercentEncoding(fileId)));
    const auto onReply = [onUrl](const QByteArray &reply) {
        onUrl(dataOf(reply).value("url").toString());
    };
    if (fileId.isEmpty() || !sendVantilRequest(url, {}, Get, onReply, onFail))
        onFail({});
}

QString downloadCloudFile(const QString &url, const QString &filePath,
                          const std::function<void(const QByteArray &)> &onDone,
                          const UgcFailureCallback &onFail, const UgcPercentCallback &onProgress)
{
    if (url.isEmpty() || filePath.isEmpty()) {
        // The caller hears of this failure before it has the returned id, so its onFail must not
        // count on having stored one.
        onFail({});
        return {};
    }

    DownloadArgs args;
    args.urls = QStringList(QUrl(url).toString());
    args.savePath = filePath;
    args.leavePartialFile = true;
    const auto onSaved = [onDone](const QString &, const DownloadSuccessInfo &info) {
        // The bytes come from the SDK's extra values; without that entry onDone gets an empty
        // array.
        if (onDone)
            onDone(info.extra.value("fileByteArray").toByteArray());
    };
    return KVantilResNetworkSDK::getInstance().startDownload(
        args, onSaved, withoutTaskId(onProgress), withoutTaskId(onFail));
}

void stopCloudDownload(const QString &id)
{
    KVantilResNetworkSDK::getInstance().stopDownload(id);
}

QString cloudDeleteUrl()
{
    return cloudToolsUrl("/v1/delete_file");
}

void requestCloudDelete(const QString &url, const QString &groupId, const QString &fileId,
                        const std::function<void(bool deleted)> &onDone)
{
    // Both ids go into the body as integers, so text that is not a decimal number would go as 0.
    putJson(
        url, {{"group_id", groupId.toLongLong()}, {"file_id", fileId.toLongLong()}},
        [onDone](const QString &response) {
            // "result" stands beside "data" at the top of the reply, so dataOf() is not used. Any
            // other value, or none, counts as not deleted, and so does a request that fails.
            onDone(JsonHelper::convertStringToQJson(response).value("result") == "ok");
        },
        [onDone](const DownloadFailInfo &) { onDone(false); });
}

qint64 cloudIdOf(const QVariant &value)
{
    // Going through text lets a number and a string take the same path. toLongLong() gives 0 for
    // what it cannot read, so 0 serves as "no id".
    return value.toString().toLongLong();
}
