#pragma once

#include "drivestore.h"

#include <tlxlite/account/klocalaccount.h>
#include <tlxlite/cloud/cloudcodec.h>
#include <tlxlite/cloud/kcloudcall.h>

#include <QHash>
#include <QJsonObject>

class KCloudSvrProxy;

// The cloud-drive service behind the suite's proxy, on the GUI thread. What it stores lies in real
// files, so a later run finds it again. While nobody is signed in, every call fails.
class LocalDrive
{
    Q_DISABLE_COPY_MOVE(LocalDrive)

public:
    // The states of its replies.
    enum State { Ok = 0, BadRequest = 2, NotFound = 3, NoSpace = 4, DiskError = 5 };

    using Values = QMap<QString, QString>;
    using IpcMethod = std::function<NimbIpcResult(const Values &arguments)>;
    using Override = std::function<bool(const KCloudCall &, const KCloudService &usual)>;

    // The account and the proxy have to outlive the drive.
    LocalDrive(QString folder, const KLocalAccount &account, KCloudSvrProxy &proxy);
    ~LocalDrive();

    // The signed-in user and that user's files.
    KUserInfo user() const { return m_account.user(); }
    DriveStore store() const { return DriveStore(m_folder + '/' + user().userId); }

    // Takes every call in place of the methods, which it may still consult: this is how faults are
    // made. An empty function takes it away.
    void setOverride(Override override) { m_override = std::move(override); }

    // For methods.h. A method takes its Argument and returns its reply.
    template<typename Argument, typename Method>
    void addMethod(const QString &name, Method method)
    {
        m_methods.insert(name, [this, method](const KCloudCall &call) {
            Argument argument;
            if (m_account.isSignedIn() && CloudCodec::decode(call.argument, argument))
                call.answer(true, CloudCodec::encode(method(argument)));
            else
                call.answer(false, {});
            return true;
        });
    }
    // An inner method of "nimbIpcCall".
    void addIpcMethod(const QString &name, IpcMethod method);

private:
    bool serve(const KCloudCall &call) const;
    NimbIpcResult serveIpc(const orvo::nimb::NimbIpcArg &argument) const;

    const QString m_folder;
    const KLocalAccount &m_account;
    KCloudSvrProxy &m_proxy;

    QHash<QString, KCloudService> m_methods;
    QHash<QString, IpcMethod> m_ipcMethods;
    Override m_override;
};

// The two sides of a "nimbIpcCall".
LocalDrive::Values ipcArguments(const orvo::nimb::NimbIpcArg &argument);
NimbIpcResult ipcResult(int state, const LocalDrive::Values &values = {});
NimbIpcResult ipcResponse(int state, const QJsonObject &response);
