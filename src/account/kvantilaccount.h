#pragma once

#include <kvantilcorelite/ikvantilaccount.h>

#include <QObject>

// The module's one door to the signed-in user. It keeps no state: each operation asks the account
// SDK or, without one, the cloud-service proxy.
class KVantilAccount : public IKVantilAccount, public QObject
{
public:
    // Null once the application has begun to quit.
    static IKVantilAccount *instance();

    bool login(const QVariantMap &params, std::function<void()> onConfirmed) override;
    void loginByCloudService(const QString &loginSrc) override;
    bool logout(const QVariantMap &params) override;
    void logoutByCloudService(const QString &logoutSrc) override;

    bool isLoggedIn() override;
    bool isSwitching() override;
    IAuthProvider *authProvider() override;

    bool connectUserInfoChanged(const QObject *receiver, const char *member) override;
    bool connectLoginInfoChanged(const QObject *receiver, const char *member) override;
    bool connectPrivilegeInfoChanged(const QObject *receiver, const char *member) override;
    bool disconnectPrivilegeInfoChanged(const QObject *receiver, const char *member) override;
    bool connectMemberInfoChanged(const QObject *receiver, const char *member) override;
    bool connectOnline(const QObject *receiver, const char *member) override;
    bool connectOffline(const QObject *receiver, const char *member) override;
    bool connectPrivilegeInfoChangedWithDetail(QObject *context, std::function<void()> callback,
                                               const QStringList &names) override;
    bool disconnectPrivilegeInfoChangedWithDetail(QObject *context) override;

    bool userInfoField() override;
    QString userId() override;
    QString userInfoString1() override;
    QString userInfoString2() override;
    QString userInfoString3() override;
    QString userInfoString4() override;
    QString userInfoString5() override;
    QByteArray userInfoBytes() override;

    bool isAccountSdkEnabled() override;

    void rememberLoginParams(const QVariantMap &params) override;
    void reportLogout(const QVariantMap &params) override;
};

// For callers that may run while the application quits, when everyone counts as signed out.
bool isUserLoggedIn();
bool isAccountSwitching();
QString currentUserId();
