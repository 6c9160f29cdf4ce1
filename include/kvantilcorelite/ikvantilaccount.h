#pragma once

#include <QStringList>
#include <QVariant>

#include <functional>

class IAuthProvider;
class QObject;

// The signed-in user, from the suite's account SDK or, without one, from its cloud service.
// The module owns this object. Hosts call the operations by position: never reorder them.
class IKVantilAccount
{
public:
    // True when the request was handed on. onConfirmed runs once the account SDK reports this very
    // sign-in; it never runs after a sign-in through the cloud service.
    virtual bool login(const QVariantMap &params, std::function<void()> onConfirmed) = 0;
    virtual void loginByCloudService(const QString &loginSrc) = 0;
    virtual bool logout(const QVariantMap &params) = 0;
    virtual void logoutByCloudService(const QString &logoutSrc) = 0;

    virtual bool isLoggedIn() = 0;
    virtual bool isSwitching() = 0;
    virtual IAuthProvider *authProvider() = 0;

    // A member is a SLOT() or SIGNAL(). Each answers whether the connection was made or removed.
    virtual bool connectUserInfoChanged(const QObject *receiver, const char *member) = 0;
    virtual bool connectLoginInfoChanged(const QObject *receiver, const char *member) = 0;
    virtual bool connectPrivilegeInfoChanged(const QObject *receiver, const char *member) = 0;
    virtual bool disconnectPrivilegeInfoChanged(const QObject *receiver, const char *member) = 0;
    virtual bool connectMemberInfoChanged(const QObject *receiver, const char *member) = 0;
    virtual bool connectOnline(const QObject *receiver, const char *member) = 0;
    virtual bool connectOffline(const QObject *receiver, const char *member) = 0;
    // Calls back once for each change that touches any of the named privileges.
    virtual bool connectPrivilegeInfoChangedWithDetail(QObject *context,
                                                       std::function<void()> callback,
                                                       const QStringList &names) = 0;
    virtual bool disconnectPrivilegeInfoChangedWithDetail(QObject *context) = 0;

    virtual bool userInfoField() = 0; // whether the user is a member
    virtual QString userId() = 0;
    virtual QString userInfoString1() = 0; // nickname
    virtual QString userInfoString2() = 0; // address of the avatar
    virtual QString userInfoString3() = 0; // e-mail address
    virtual QString userInfoString4() = 0; // telephone number
    virtual QString userInfoString5() = 0; // company id
    virtual QByteArray userInfoBytes() = 0; // all of it, as JSON

    virtual bool isAccountSdkEnabled() = 0;

    // For a sign-in or sign-out that a web page has started by itself.
    virtual void rememberLoginParams(const QVariantMap &params) = 0;
    virtual void reportLogout(const QVariantMap &params) = 0;

protected:
    ~IKVantilAccount() = default;
};
