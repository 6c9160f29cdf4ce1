#pragma once

#include <tlxlite/account/klocalaccount.h>
#include <tlxlite/cloud/iknewclouddocswitch.h>

class QWidget;

// The suite's side of its cloud service, and its older way to the account.
class TLXLITE_EXPORT KCloudSvrProxy : public QObject
{
    Q_OBJECT

public:
    KCloudSvrProxy(KLocalAccount *account, QObject *parent);

    bool isLoggedIn() const;
    void getUserInfo(KUserInfo &user) const;
    void login(QWidget *parent, const QString &extra, const QString &loginSrc);
    void logout(const QString &logoutSrc);

    const IKNewCloudDocSwitch *getNewCloudDocSwitch() const { return &m_newCloudDocSwitch; }

signals:
    void loginStatusChanged();
    void userInfoChanged();

private:
    KLocalAccount *m_account;
    IKNewCloudDocSwitch m_newCloudDocSwitch;
};
