#include "kvantilaccount.h"

#include "account/kvantilloginmanager.h"
#include "core/base/kperappsingleton.h"
#include "core/base/logging.h"
#include "core/base/suiteservices.h"

#include <tlxlite/account/kaccountsdkproxy.h>
#include <tlxlite/cloud/kcloudsvrproxy.h>
#include <tlxlite/core/jsonhelper.h>

#include <algorithm>

namespace {

// The name under which the module speaks to the account SDK.
constexpr char kAccountName[] = "commonweb";

IAccount *sdkAccount()
{
    KAccountSdkProxy *sdk = accountSdk();
    return sdk ? sdk->getAccount(kAccountName) : nullptr;
}

KUserInfo userInfo()
{
    if (const IAccount *account = sdkAccount())
        return account->userInfo();

    KUserInfo user;
    if (const KCloudSvrProxy *cloud = cloudSvrProxy())
        cloud->getUserInfo(user);
    return user;
}

void cloudLogin(const QString &loginSrc, const QString &extra)
{
    logInfo("login(cloudservice): " + loginSrc);
    if (KCloudSvrProxy *cloud = cloudSvrProxy())
        cloud->login(nullptr, extra, loginSrc);
}

void cloudLogout(const QString &logoutSrc)
{
    logInfo("logout(cloudservice): " + logoutSrc);
    if (KCloudSvrProxy *cloud = cloudSvrProxy())
        cloud->logout(logoutSrc);
}

QString cloudLoginExtra(const QVariantMap &params)
{
    const auto value = [&](const QString &key) { return params.value(key, "-").toString(); };
    return QStringLiteral("bizSrc:%1|bizSrcDetail:%2|qrcode:%3|from:%4")
        .arg(value("bizSrc"), value("bizSrcDetail"), value("qrcode"), value("from"));
}

bool connectCloud(const char *signal, const QObject *receiver, const char *member)
{
    const KCloudSvrProxy *cloud = cloudSvrProxy();
    return cloud && QObject::connect(cloud, signal, receiver, member);
}

} // namespace

IKVantilAccount *KVantilAccount::instance()
{
    return vantil::base::KPerAppSingleton<KVantilAccount>::instance();
}

bool KVantilAccount::login(const QVariantMap &params, std::function<void()> onConfirmed)
{
    reportLoginEvent("login", params);

    if (KAccountSdkProxy *sdk = accountSdk()) {
        const QString confirmId = sdk->generateConfirmId();
        KVantilLoginManager &manager = KVantilLoginManager::instance();
        manager.addPendingId(confirmId);
        manager.addPendingCallback(confirmId, std::move(onConfirmed));
        manager.addLoginParams(confirmId, params);

        QVariantMap sdkParams = params;
        sdkParams.insert("src", kAccountName);
        sdkParams.insert("confirmId", confirmId);
        logInfo("login(accountsdk): " + JsonHelper::convertVariantToString(sdkParams));
        return sdk->login(sdkParams);
    }
    if (cloudSvrProxy()) {
        cloudLogin(params.value("loginSrc").toString(), cloudLoginExtra(params));
        return true;
    }
    logInfo("login failed");
    return false;
}

void KVantilAccount::loginByCloudService(const QString &loginSrc)
{
    reportLoginEvent("login", {{"loginSrc", loginSrc}});
    cloudLogin(loginSrc, {});
}

bool KVantilAccount::logout(const QVariantMap &params)
{
    reportLogout(params);

    if (KAccountSdkProxy *sdk = accountSdk()) {
        QVariantMap sdkParams = params;
        sdkParams.insert("src", kAccountName);
        logInfo("logout(accountsdk): " + JsonHelper::convertVariantToString(sdkParams));
        return sdk->logout(sdkParams);
    }
    if (cloudSvrProxy()) {
        cloudLogout(params.value("logoutSrc").toString());
        return true;
    }
    logInfo("logout failed");
    return false;
}

void KVantilAccount::logoutByCloudService(const QString &logoutSrc)
{
    reportLogout({{"logoutSrc", logoutSrc}});
    cloudLogout(logoutSrc);
}

bool KVantilAccount::isLoggedIn()
{
    if (const IAccount *account = sdkAccount())
        return account->isLoggedIn();
    const KCloudSvrProxy *cloud = cloudSvrProxy();
    return cloud && cloud->isLoggedIn();
}

bool KVantilAccount::isSwitching()
{
    const KAccountSdkProxy *sdk = accountSdk();
    return sdk && sdk->isSwitching();
}

IAuthProvider *KVantilAccount::authProvider()
{
    KAccountSdkProxy *sdk = accountSdk();
    return sdk ? sdk->getAuthProvider() : nullptr;
}

bool KVantilAccount::connectUserInfoChanged(const QObject *receiver, const char *member)
{
    if (KAccountSdkProxy *sdk = accountSdk())
        return sdk->connectToUserInfoChanged(kAccountName, receiver, member);
    return connectCloud(SIGNAL(userInfoChanged()), receiver, member);
}

bool KVantilAccount::connectLoginInfoChanged(const QObject *receiver, const char *member)
{
    if (KAccountSdkProxy *sdk = accountSdk())
        return sdk->connectToLoginInfoChanged(kAccountName, receiver, member);
    return connectCloud(SIGNAL(loginStatusChanged()), receiver, member);
}

bool KVantilAccount::connectPrivilegeInfoChanged(const QObject *receiver, const char *member)
{
    const KAccountSdkProxy *sdk = accountSdk();
    return sdk && connect(sdk, SIGNAL(privilegeInfoChanged()), receiver, member);
}

bool KVantilAccount::disconnectPrivilegeInfoChanged(const QObject *receiver, const char *member)
{
    const KAccountSdkProxy *sdk = accountSdk();
    return sdk && disconnect(sdk, SIGNAL(privilegeInfoChanged()), receiver, member);
}

bool KVantilAccount::connectMemberInfoChanged(const QObject *receiver, const char *member)
{
    return isAccountSdkEnabled()
        && accountSdk()->connectToMemberInfoChanged(kAccountName, receiver, member);
}

bool KVantilAccount::connectOnline(const QObject *receiver, const char *member)
{
    KAccountSdkProxy *sdk = accountSdk();
    return sdk && sdk->connectToOnline(kAccountName, receiver, member);
}

bool KVantilAccount::connectOffline(const QObject *receiver, const char *member)
{
    KAccountSdkProxy *sdk = accountSdk();
    return sdk && sdk->connectToOffline(kAccountName, receiver, member);
}

bool KVantilAccount::connectPrivilegeInfoChangedWithDetail(QObject *context,
                                                           std::function<void()> callback,
                                                           const QStringList &names)
{
    const auto onChanged = [callback = std::move(callback),
                            names](const KPrivilegeChanges &changes) {
        const auto isWatched = [&](const KPrivilegeChange &change) {
            return names.contains(change.name);
        };
        if (callback && std::any_of(changes.begin(), changes.end(), isWatched))
            callback();
    };
    const KAccountSdkProxy *sdk = accountSdk();
    return sdk
        && connect(sdk, &KAccountSdkProxy::privilegeInfoChangedWithDetail, context, onChanged);
}

bool KVantilAccount::disconnectPrivilegeInfoChangedWithDetail(QObject *context)
{
    const KAccountSdkProxy *sdk = accountSdk();
    return sdk
        && disconnect(sdk, &KAccountSdkProxy::privilegeInfoChangedWithDetail, context, nullptr);
}

bool KVantilAccount::userInfoField()
{
    const IAccount *account = sdkAccount();
    return account && account->userInfo().isMember;
}

QString KVantilAccount::userId()
{
    return userInfo().userId;
}

QString KVantilAccount::userInfoString1()
{
    return userInfo().nickName;
}

QString KVantilAccount::userInfoString2()
{
    return userInfo().avatarUrl;
}

QString KVantilAccount::userInfoString3()
{
    return userInfo().email;
}

QString KVantilAccount::userInfoString4()
{
    return userInfo().phone;
}

QString KVantilAccount::userInfoString5()
{
    return userInfo().companyId;
}

QByteArray KVantilAccount::userInfoBytes()
{
    const IAccount *account = sdkAccount();
    return account ? account->userInfoJson() : QByteArray();
}

bool KVantilAccount::isAccountSdkEnabled()
{
    const KAccountSdkProxy *sdk = accountSdk();
    return sdk && sdk->isEnable(kAccountName);
}

void KVantilAccount::rememberLoginParams(const QVariantMap &params)
{
    reportLoginEvent("login", params);
    KVantilLoginManager::instance().addLoginParams(params.value("confirmId").toString(), params);
}

void KVantilAccount::reportLogout(const QVariantMap &params)
{
    reportLoginEvent("logout", params);
}

bool isUserLoggedIn()
{
    IKVantilAccount *account = KVantilAccount::instance();
    return account && account->isLoggedIn();
}

bool isAccountSwitching()
{
    IKVantilAccount *account = KVantilAccount::instance();
    return account && account->isSwitching();
}

QString currentUserId()
{
    IKVantilAccount *account = KVantilAccount::instance();
    return account ? account->userId() : QString();
}
