#include "kvantilresnetworksdk.h"

#include "formencoding.h"
#include "khttptransfer.h"

#include <zorn/domains.h>

using namespace kvantilresnetwork;

namespace {

template<typename Value>
std::function<void(Value)> forTask(const QString &taskId,
                                   const KVantilResNetworkSDK::Callback<Value> &callback)
{
    return [taskId, callback](Value value) {
        if (callback)
            callback(taskId, value);
    };
}

QString marketplaceUrl(const DownloadArgs &args)
{
    const QByteArray origin = formEncoded({{"entrance", args.entrance},
                                           {"client_id", args.clientId},
                                           {"resource_key", args.resourceKey},
                                           {"position", args.position},
                                           {"channel", args.channel},
                                           {"second_channel", args.secondChannel},
                                           {"mode", args.mode},
                                           {"rid", args.rid},
                                           {"report_id", args.reportId}});
    return zorn::domains::url("vantilapiorvo") + "/download/" + QUrl::toPercentEncoding(args.type)
        + '/' + QUrl::toPercentEncoding(args.id) + '?' + origin;
}

void downloadFirstOf(QStringList urls, const DownloadArgs &args,
                     const std::function<void(const DownloadSuccessInfo &)> &onSuccess,
                     const KHttpTransfer::ProgressHandler &onProgress,
                     const KHttpTransfer::FailureHandler &onFail,
                     const std::function<void(KHttpTransfer *)> &onAttempt)
{
    const QString url = urls.takeFirst();
    KHttpRequest request;
    request.url = QUrl(url);
    request.savePath = args.savePath;
    request.timeoutMs = qMax(0, args.timeoutMs);
    request.leavePartialFile = args.leavePartialFile;

    const auto succeed = [=](const KHttpResponse &) { onSuccess({args.savePath, url, {}}); };
    const auto tryNext = [=](const DownloadFailInfo &info) {
        if (urls.isEmpty())
            onFail(info);
        else
            downloadFirstOf(urls, args, onSuccess, onProgress, onFail, onAttempt);
    };
    onAttempt(KHttpTransfer::start(request, succeed, tryNext, onProgress));
}

} // namespace

KVantilResNetworkSDK &KVantilResNetworkSDK::getInstance()
{
    static KVantilResNetworkSDK sdk;
    return sdk;
}

QString KVantilResNetworkSDK::startDownload(const DownloadArgs &args,
                                            const DownloadCallback &onSuccess,
                                            const ProgressCallback &onProgress,
                                            const FailureCallback &onFail)
{
    const QString taskId = nextTaskId();
    // Forgotten before the caller hears the answer, so that a stop from there finds it ended.
    const auto ending = [this, taskId](const auto &report) {
        return [this, taskId, report](const auto &value) {
            m_downloads.remove(taskId);
            report(value);
        };
    };
    const auto onAttempt = [this, taskId](KHttpTransfer *transfer) {
        m_downloads.insert(taskId, transfer);
    };
    downloadFirstOf(args.urls.isEmpty() ? QStringList(marketplaceUrl(args)) : args.urls, args,
                    ending(forTask(taskId, onSuccess)), forTask(taskId, onProgress),
                    ending(forTask(taskId, onFail)), onAttempt);
    return taskId;
}

void KVantilResNetworkSDK::stopDownload(const QString &taskId)
{
    if (const QPointer<KHttpTransfer> transfer = m_downloads.take(taskId))
        transfer->stop();
}

QString KVantilResNetworkSDK::upload(const UploadArgs &args, const QByteArray &body,
                                     const UploadCallback &onSuccess,
                                     const ProgressCallback &onProgress,
                                     const FailureCallback &onFail)
{
    KHttpRequest request;
    request.url = QUrl(args.urls.value(0));
    request.kind = args.kind;
    request.headers = args.headers;
    request.setCaller(args.moduleName, args.moduleVersion);
    request.body = body;
    request.bodyFile = args.localFilePath;

    const QString taskId = nextTaskId();
    const auto succeed = [report = forTask(taskId, onSuccess)](const KHttpResponse &response) {
        report({QString::fromUtf8(response.body), response.headers});
    };
    KHttpTransfer::start(request, succeed, forTask(taskId, onFail), forTask(taskId, onProgress));
    return taskId;
}
