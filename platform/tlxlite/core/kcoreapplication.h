#pragma once

#include <tlxlite/core/kdomainmgr.h>
#include <tlxlite/global.h>

#include <QApplication>

class KAccountSdkProxy;
class KAppMgr;
class KCloudSvrProxy;
class KDcInfoC;
class KLocalAccount;

// The suite's application object. It owns the services that it hands out.
class TLXLITE_EXPORT KCoreApplication : public QApplication
{
    Q_OBJECT

public:
    KCoreApplication(int &argc, char **argv);

    // Null under any other kind of application object.
    static KCoreApplication *instance();

    // Null when the switch "DisableAccountSdk" is on at start-up.
    KAccountSdkProxy *getAccountSDK() const { return m_accountSdk; }
    KCloudSvrProxy *cloudSvrProxy() const { return m_cloudSvrProxy; }
    KAppMgr *getAppMgr() const;
    KDcInfoC *getDcInfo() const;
    KDomainMgr *getDomainMgr() { return &m_domainMgr; }

    // For the host: the user behind both the account SDK and the cloud-service proxy.
    KLocalAccount *localAccount() const { return m_localAccount; }

private:
    KDomainMgr m_domainMgr;
    KLocalAccount *m_localAccount;
    KAccountSdkProxy *m_accountSdk = nullptr;
    KCloudSvrProxy *m_cloudSvrProxy;
};
