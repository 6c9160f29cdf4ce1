#pragma once

#include <tlxlite/cloud/replies.h>

#include <QObject>

#include <functional>

// Takes the replies of the cloud-drive service and runs the callback of each call, at most once.
// There is no time-out: a callback whose reply never comes goes with the receiver, uncalled.
class KxNimbAsyncReceiverEx : public QObject
{
    Q_OBJECT

public:
    // The reply has the type of the slot that took it, and lasts only as long as the callback runs.
    using Callback = std::function<void(bool ok, const void *reply)>;

    using QObject::QObject;

    // False, and the callback is dropped, when there is no proxy or it does not accept the call.
    bool send(const QString &method, QGenericArgument argument, const QString &replyType,
              Callback callback);

private slots:
    // The suite finds these by their names and by the spelling of their parameter types.
    void onNimbIpcResult(bool ok, const QString &callId, const NimbIpcResult &reply);
    void onGetGroupInfoListResult(bool ok, const QString &callId,
                                  const GetGroupInfoListResult &reply);
    void onGetInfoListResult(bool ok, const QString &callId, const GetInfoListResult &reply);
    void onRemoveResult(bool ok, const QString &callId, const RemoveResult &reply);
    void onDownloadCloudFilesExResult(bool ok, const QString &callId,
                                      const DownloadCloudFilesExResult &reply);
    void onKRpcResponse(bool ok, const QString &callId, const KRpcResponse &reply);
    void onGetStorageInfoResult(bool ok, const QString &callId, const GetStorageInfoResult &reply);
    void onGetWorkspaceStatusResult(bool ok, const QString &callId,
                                    const GetWorkspaceStatusResult &reply);
    void onGetCorpSpecialResult(bool ok, const QString &callId, const GetCorpSpecialResult &reply);

private:
    void registerCallback(const QString &callId, Callback callback);
    void dispatch(bool ok, const QString &callId, const void *reply);

    QMap<QString, Callback> m_callbacks;
};
