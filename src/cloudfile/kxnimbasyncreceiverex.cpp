#include "kxnimbasyncreceiverex.h"

#include "core/base/suiteservices.h"

#include <tlxlite/cloud/kcloudsvrproxy.h>

bool KxNimbAsyncReceiverEx::send(const QString &method, QGenericArgument argument,
                                 const QString &replyType, Callback callback)
{
    KCloudSvrProxy *proxy = cloudSvrProxy();
    if (!proxy)
        return false;

    const QString callId = proxy->invokeAsync(method, argument, this, "on" + replyType);
    if (callId.isEmpty())
        return false;

    registerCallback(callId, std::move(callback));
    return true;
}

void KxNimbAsyncReceiverEx::registerCallback(const QString &callId, Callback callback)
{
    m_callbacks[callId] = std::move(callback);
}

void KxNimbAsyncReceiverEx::dispatch(bool ok, const QString &callId, const void *reply)
{
    if (const Callback callback = m_callbacks.take(callId))
        callback(ok, reply);
}

void KxNimbAsyncReceiverEx::onNimbIpcResult(bool ok, const QString &callId,
                                            const NimbIpcResult &reply)
{
    dispatch(ok, callId, &reply);
}

void KxNimbAsyncReceiverEx::onGetGroupInfoListResult(bool ok, const QString &callId,
                                                     const GetGroupInfoListResult &reply)
{
    dispatch(ok, callId, &reply);
}

void KxNimbAsyncReceiverEx::onGetInfoListResult(bool ok, const QString &callId,
                                                const GetInfoListResult &reply)
{
    dispatch(ok, callId, &reply);
}

void KxNimbAsyncReceiverEx::onRemoveResult(bool ok, const QString &callId,
                                           const RemoveResult &reply)
{
    dispatch(ok, callId, &reply);
}

void KxNimbAsyncReceiverEx::onDownloadCloudFilesExResult(bool ok, const QString &callId,
                                                         const DownloadCloudFilesExResult &reply)
{
    dispatch(ok, callId, &reply);
}

void KxNimbAsyncReceiverEx::onKRpcResponse(bool ok, const QString &callId,
                                           const KRpcResponse &reply)
{
    dispatch(ok, callId, &reply);
}

void KxNimbAsyncReceiverEx::onGetStorageInfoResult(bool ok, const QString &callId,
                                                   const GetStorageInfoResult &reply)
{
    dispatch(ok, callId, &reply);
}

void KxNimbAsyncReceiverEx::onGetWorkspaceStatusResult(bool ok, const QString &callId,
                                                       const GetWorkspaceStatusResult &reply)
{
    dispatch(ok, callId, &reply);
}

void KxNimbAsyncReceiverEx::onGetCorpSpecialResult(bool ok, const QString &callId,
                                                   const GetCorpSpecialResult &reply)
{
    dispatch(ok, callId, &reply);
}
