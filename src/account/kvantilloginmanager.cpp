#include "kvantilloginmanager.h"

#include "account/kvantilaccount.h"
#include "core/base/datareport.h"
#include "core/base/logging.h"
#include "core/base/moduleinfo.h"
#include "core/base/suiteservices.h"

#include <tlxlite/account/kaccountsdkproxy.h>
#include <tlxlite/core/kcoreapplication.h>

#include <utility>

KVantilLoginManager &KVantilLoginManager::instance()
{
    static KVantilLoginManager manager;
    return manager;
}

KVantilLoginManager::KVantilLoginManager()
{
    if (IKVantilAccount *account = KVantilAccount::instance())
        account->connectLoginInfoChanged(this, SLOT(onLoginInfoChanged()));
}

void KVantilLoginManager::addPendingId(const QString &confirmId)
{
    m_pending[confirmId].needsConfirmation = true;
}

void KVantilLoginManager::addPendingCallback(const QString &confirmId,
                                             std::function<void()> callback)
{
    if (callback)
        m_pending[confirmId].callback = std::move(callback);
}

void KVantilLoginManager::addLoginParams(const QString &confirmId, const QVariantMap &params)
{
    if (!params.isEmpty())
        m_pending[confirmId].params = params;
}

void KVantilLoginManager::onLoginInfoChanged()
{
    // Emptied first, because the callback may start another sign-in.
    const QHash<QString, PendingLogin> pending = std::exchange(m_pending, {});

    KAccountSdkProxy *sdk = accountSdk();
    if (!sdk)
        return;

    const QString confirmId = sdk->query("login.params.confirmId", {}).toString();
    logInfo("login succeeded " + confirmId);

    const PendingLogin login = pending.value(confirmId);
    if (login.needsConfirmation)
        sdk->confirmLoginSuccess(confirmId);
    if (!login.params.isEmpty())
        reportLoginEvent("logined", login.params);
    if (login.callback)
        login.callback();
}

void reportLoginEvent(const QString &action, const QVariantMap &params)
{
    const KCoreApplication *application = KCoreApplication::instance();
    if (!application || !application->getDcInfo())
        return;

    const auto param = [&](const QString &key) { return params.value(key).toString(); };
    const ReportFields fields{
        {"version", "1.0"},
        {"action", action},
        {"islogin", QString::number(isUserLoggedIn())},
        {"isswitching", QString::number(isAccountSwitching())},
        {"loginsrc", param("loginSrc")},
        {"logoutsrc", param("logoutSrc")},
        {"from", param("from")},
        {"qrcode", param("qrcode")},
        {"bizsrc", param("bizSrc")},
        {"bizsrcdetail", param("bizSrcDetail")},
        {"plugin", currentModuleName()},
    };
    postPlainDataReportEvent("vantil_common_plugin_login", fields);
}
