#pragma once

#include <tlxlite/account/klocalaccount.h>
#include <tlxlite/account/kpaydialog.h>

#include <QVariant>

// Hands out the tokens of a sign-in. The local account has none.
class IAuthProvider
{
};

class TLXLITE_EXPORT IAccount
{
public:
    explicit IAccount(const KLocalAccount *account);

    bool isLoggedIn() const;
    QString userId() const;
    KUserInfo userInfo() const;
    QByteArray userInfoJson() const;

private:
    const KLocalAccount *m_account;
};

struct KPrivilegeChange
{
    QString name;
};
using KPrivilegeChanges = QList<KPrivilegeChange>;
Q_DECLARE_METATYPE(KPrivilegeChanges)

// The account SDK. Every account name means the local account.
class TLXLITE_EXPORT KAccountSdkProxy : public QObject
{
    Q_OBJECT

public:
    KAccountSdkProxy(KLocalAccount *account, QObject *parent);

    IAccount *getAccount(const QString &accountName);
    IAuthProvider *getAuthProvider();
    bool isEnable(const QString &accountName) const;
    bool isSwitching() const;

    // A sign-in carries its confirm id in params["confirmId"]. Once it has ended, query() gives
    // that id for the key "login.params.confirmId", and whoever started it confirms it.
    QString generateConfirmId() const;
    bool login(const QVariantMap &params);
    QVariant query(const QString &key, const QVariant &defaultValue) const;
    void confirmLoginSuccess(const QString &confirmId);

    bool logout(const QVariantMap &params);

    // True while the switch "BlockPayment" is on. The notice is a line in the log.
    bool checkAndShowBlockPayDlg();
    IAccountService *getAccountService();

    bool connectToLoginInfoChanged(const QString &accountName, const QObject *receiver,
                                   const char *member);
    bool connectToUserInfoChanged(const QString &accountName, const QObject *receiver,
                                  const char *member);
    bool connectToMemberInfoChanged(const QString &accountName, const QObject *receiver,
                                    const char *member);
    bool connectToOnline(const QString &accountName, const QObject *receiver, const char *member);
    bool connectToOffline(const QString &accountName, const QObject *receiver, const char *member);

signals:
    void online();
    void offline();
    void privilegeInfoChanged();
    void privilegeInfoChangedWithDetail(const KPrivilegeChanges &changed,
                                        const KPrivilegeChanges &removed);

private:
    KLocalAccount *m_localAccount;
    IAccount m_account;
    IAccountService m_accountService;
    IAuthProvider m_authProvider;
    QString m_confirmId;
};
