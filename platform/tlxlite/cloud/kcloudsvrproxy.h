#pragma once

#include <tlxlite/account/klocalaccount.h>
#include <tlxlite/cloud/iknewclouddocswitch.h>
#include <tlxlite/cloud/kcloudcall.h>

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

    // Returns the call's id, or an empty text when the call is not accepted. The slot, "on" and the
    // name of a type of replies.h, is invoked later with (bool ok, QString callId, reply).
    QString invokeAsync(const QString &method, QGenericArgument argument, QObject *receiver,
                        const QString &replySlot);

    // Where the service's events would come from. The local one sends none.
    QObject *nimbEventObject() { return this; }

    // For the host. Without a service, no call is accepted.
    void setService(KCloudService service) { m_service = std::move(service); }

signals:
    void loginStatusChanged();
    void userInfoChanged();

private:
    KLocalAccount *m_account;
    IKNewCloudDocSwitch m_newCloudDocSwitch;
    KCloudService m_service;
    quint64 m_callCount = 0;
};
