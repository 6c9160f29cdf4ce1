/*
 * Receives calls from the proxy and hands each to the method registered under its name. A call
 * passes the override, if one is set, then serve, and for nimbIpcCall also serveIpc, which picks
 * an inner method in the same way. The constructor registers all methods before it sets the
 * service, so no call meets a half-filled table.
 */
#include "localdrive.h"

#include "methods.h"

#include <tlxlite/cloud/kcloudsvrproxy.h>
#include <tlxlite/core/jsonhelper.h>

using orvo::nimb::NimbIpcArg;

LocalDrive::LocalDrive(QString folder, const KLocalAccount &account, KCloudSvrProxy &proxy)
    : m_folder(std::move(folder))
    , m_account(account)
    , m_proxy(proxy)
{
    addMethod<NimbIpcArg>("nimbIpcCall", [this](const NimbIpcArg &call) { return serveIpc(call); });
    addAccountMethods(*this);
    addFileMethods(*this);
    addShareMethods(*this);
    addTransferMethods(*this);

    m_proxy.setService([this](const KCloudCall &call) {
        const KCloudService usual = [this](const KCloudCall &passed) { return serve(passed); };
        // The copy keeps the function alive while it runs, even if it calls setOverride itself.
        const Override override = m_override;
        return override ? override(call, usual) : usual(call);
    });
}

LocalDrive::~LocalDrive()
{
    // The service holds this, so it must be taken from the proxy, which outlives the drive.
    m_proxy.setService({});
}

void LocalDrive::addIpcMethod(const QString &name, IpcMethod method)
{
    m_ipcMethods[name] = std::move(method);
}

bool LocalDrive::serve(const KCloudCall &call) const
{
    const KCloudService method = m_methods.value(call.method);
    // False means that no such method exists; a method that fails still answers the call and
    // returns true.
    return method && method(call);
}

NimbIpcResult LocalDrive::serveIpc(const NimbIpcArg &argument) const
{
    const IpcMethod method = m_ipcMethods.value(QString::fromStdString(argument.method));
    // An unknown inner method is reported in the state, inside an outer call that succeeds.
    return method ? method(ipcArguments(argument)) : ipcResult(BadRequest);
}

LocalDrive::Values ipcArguments(const NimbIpcArg &argument)
{
    LocalDrive::Values values;
    for (const auto &[key, value] : argument.argMap)
        values.insert(QString::fromStdString(key), QString::fromStdString(value));
    return values;
}

NimbIpcResult ipcResult(int state, const LocalDrive::Values &values)
{
    NimbIpcResult result;
    result.state = state;
    for (const auto &[key, value] : values.toStdMap())
        result.resultMap.emplace(key.toStdString(), value.toStdString());
    return result;
}

NimbIpcResult ipcResponse(int state, const QJsonObject &response)
{
    return ipcResult(state, {{"response", JsonHelper::convertQJsonToString(response)}});
}
