/*
 * Builds the suite's services together with the application object and hands them out. The account
 * comes first, because the SDK and cloud proxies both take it. KPluginManager and KZelcomb look
 * themselves up through applicationChild(), which searches direct children only, so they need this
 * object as their parent.
 */
#include "kcoreapplication.h"

#include <tlxlite/account/kaccountsdkproxy.h>
#include <tlxlite/account/klocalaccount.h>
#include <tlxlite/apps/kappmgr.h>
#include <tlxlite/bridge/kvantilweb2tonativebroadcastmgr.h>
#include <tlxlite/cloud/kcloudsvrproxy.h>
#include <tlxlite/core/kdcinfoc.h>
#include <tlxlite/core/kpluginmanager.h>
#include <tlxlite/core/kzelcomb.h>
#include <tlxlite/theme/kskin.h>
#include <tlxlite/widgets/klitevantilwaitingpathmgr.h>
#include <zorn/settings.h>

// Members are initialised in the order of their declaration, so m_localAccount must stay declared
// before m_cloudSvrProxy, whose constructor takes it.
KCoreApplication::KCoreApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_localAccount(new KLocalAccount(this))
    , m_cloudSvrProxy(new KCloudSvrProxy(m_localAccount, this))
{
    if (!zorn::kcmc::support("DisableAccountSdk"))
        m_accountSdk = new KAccountSdkProxy(m_localAccount, this);

    // These are found among the application's children.
    new KAppMgr(this);
    new KLiteVantilWaitingPathMgr(this);
    new KPluginManager(this);
    new KSkin(this);
    new KZelcomb(this);
    new vantil::web2::KVantilWeb2ToNativeBroadcastMgr(this);
}

KCoreApplication *KCoreApplication::instance()
{
    return qobject_cast<KCoreApplication *>(QCoreApplication::instance());
}

KAppMgr *KCoreApplication::getAppMgr() const
{
    return KAppMgr::getInstance();
}

KDcInfoC *KCoreApplication::getDcInfo() const
{
    return KDcInfoC::instance();
}
