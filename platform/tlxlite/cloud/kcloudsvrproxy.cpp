#include "kcloudsvrproxy.h"

#include <tlxlite/core/kxloggerlite.h>

KCloudSvrProxy::KCloudSvrProxy(KLocalAccount *account, QObject *parent)
    : QObject(parent)
    , m_account(account)
{
    connect(account, &KLocalAccount::stateChanged, this, &KCloudSvrProxy::loginStatusChanged);
    connect(account, &KLocalAccount::stateChanged, this, &KCloudSvrProxy::userInfoChanged);
}

bool KCloudSvrProxy::isLoggedIn() const
{
    return m_account->isSignedIn();
}

void KCloudSvrProxy::getUserInfo(KUserInfo &user) const
{
    user = m_account->user();
}

void KCloudSvrProxy::login(QWidget *, const QString &extra, const QString &loginSrc)
{
    const QString line = QStringLiteral("login from %1: %2").arg(loginSrc, extra);
    KxLoggerLite::writeInfo(L"KCloudSvrProxy", line.toStdWString());
    m_account->signIn();
}

void KCloudSvrProxy::logout(const QString &)
{
    m_account->signOut();
}
