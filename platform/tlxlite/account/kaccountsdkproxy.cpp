#include "kaccountsdkproxy.h"

#include <tlxlite/core/jsonhelper.h>
#include <tlxlite/core/kxloggerlite.h>
#include <zorn/settings.h>

#include <QTimer>
#include <QUuid>

IAccount::IAccount(const KLocalAccount *account)
    : m_account(account)
{
}

bool IAccount::isLoggedIn() const
{
    return m_account->isSignedIn();
}

QString IAccount::userId() const
{
    return userInfo().userId;
}

KUserInfo IAccount::userInfo() const
{
    return m_account->user();
}

QByteArray IAccount::userInfoJson() const
{
    if (!isLoggedIn())
        return {};

    const KUserInfo user = userInfo();
    const QJsonObject json{{"userId", user.userId},       {"nickName", user.nickName},
                           {"avatarUrl", user.avatarUrl}, {"email", user.email},
                           {"phone", user.phone},         {"companyId", user.companyId},
                           {"isMember", user.isMember}};
    return JsonHelper::convertQJsonToString(json).toUtf8();
}

KAccountSdkProxy::KAccountSdkProxy(KLocalAccount *account, QObject *parent)
    : QObject(parent)
    , m_localAccount(account)
    , m_account(account)
    , m_accountService(account)
{
    connect(account, &KLocalAccount::stateChanged, this, [this] {
        if (m_account.isLoggedIn())
            emit online();
        else
            emit offline();
    });
}

IAccount *KAccountSdkProxy::getAccount(const QString &)
{
    return &m_account;
}

IAuthProvider *KAccountSdkProxy::getAuthProvider()
{
    return &m_authProvider;
}

bool KAccountSdkProxy::isEnable(const QString &) const
{
    return true;
}

bool KAccountSdkProxy::isSwitching() const
{
    return m_localAccount->isSwitching();
}

QString KAccountSdkProxy::generateConfirmId() const
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool KAccountSdkProxy::login(const QVariantMap &params)
{
    // Queued just ahead of the sign-in, so that each sign-in is announced with its own id.
    QTimer::singleShot(0, this,
                       [this, id = params.value("confirmId").toString()] { m_confirmId = id; });
    m_localAccount->signIn();
    return true;
}

QVariant KAccountSdkProxy::query(const QString &key, const QVariant &defaultValue) const
{
    return key == "login.params.confirmId" && m_account.isLoggedIn() ? m_confirmId : defaultValue;
}

void KAccountSdkProxy::confirmLoginSuccess(const QString &confirmId)
{
    KxLoggerLite::writeInfo(L"KAccountSdkProxy", L"confirmed " + confirmId.toStdWString());
}

bool KAccountSdkProxy::logout(const QVariantMap &)
{
    m_localAccount->signOut();
    return true;
}

bool KAccountSdkProxy::checkAndShowBlockPayDlg()
{
    const bool blocked = zorn::kcmc::support("BlockPayment");
    if (blocked)
        KxLoggerLite::writeInfo(L"KAccountSdkProxy", L"payment is blocked");
    return blocked;
}

IAccountService *KAccountSdkProxy::getAccountService()
{
    return &m_accountService;
}

bool KAccountSdkProxy::connectToLoginInfoChanged(const QString &, const QObject *receiver,
                                                 const char *member)
{
    return connect(m_localAccount, SIGNAL(stateChanged()), receiver, member);
}

// The local user's details and membership change only when another user signs in.

bool KAccountSdkProxy::connectToUserInfoChanged(const QString &accountName, const QObject *receiver,
                                                const char *member)
{
    return connectToLoginInfoChanged(accountName, receiver, member);
}

bool KAccountSdkProxy::connectToMemberInfoChanged(const QString &accountName,
                                                  const QObject *receiver, const char *member)
{
    return connectToLoginInfoChanged(accountName, receiver, member);
}

bool KAccountSdkProxy::connectToOnline(const QString &, const QObject *receiver, const char *member)
{
    return connect(this, SIGNAL(online()), receiver, member);
}

bool KAccountSdkProxy::connectToOffline(const QString &, const QObject *receiver,
                                        const char *member)
{
    return connect(this, SIGNAL(offline()), receiver, member);
}
