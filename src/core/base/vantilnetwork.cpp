#include "vantilnetwork.h"

#include "libraryloader.h"
#include "moduleinfo.h"

constexpr int kRequestTimeoutMs = 5000;

IKVantilNetWork *getVantilNetWork()
{
    static void *function = nullptr;
    resolveBaseLibraryFunction("GetVantilNetWork", &function);
    return function ? reinterpret_cast<decltype(&GetVantilNetWork)>(function)() : nullptr;
}

bool sendVantilRequest(const QUrl &url, const QVariantMap &params,
                       kvantilresnetwork::RequestKind kind, IKVantilNetWork::BodyCallback onSuccess,
                       IKVantilNetWork::FailureCallback onFail)
{
    IKVantilNetWork *network = getVantilNetWork();
    if (!network)
        return false;

    network->request(url, params, kind, currentModuleName(), currentModuleVersion(),
                     std::move(onSuccess), std::move(onFail), kRequestTimeoutMs, 0, true);
    return true;
}

QString downloadFailInfoToString(const kvantilresnetwork::DownloadFailInfo &info)
{
    return QStringLiteral("errorCode: %1, httpStatusCode: %2, description: %3, url : %4, "
                          "bMd5Err %5, bUnzipErr %6, errorMsg: %7, content: %8")
        .arg(QString::number(info.errorCode), QString::number(info.httpStatusCode),
             info.description, info.url, QString::number(info.bMd5Err),
             QString::number(info.bUnzipErr), info.errorMsg, QString::fromUtf8(info.content));
}
