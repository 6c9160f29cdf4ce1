#include "suiteservices.h"

#include <tlxlite/core/kcoreapplication.h>

KAccountSdkProxy *accountSdk()
{
    const KCoreApplication *application = KCoreApplication::instance();
    return application ? application->getAccountSDK() : nullptr;
}

KCloudSvrProxy *cloudSvrProxy()
{
    const KCoreApplication *application = KCoreApplication::instance();
    return application ? application->cloudSvrProxy() : nullptr;
}

QString domainUrl(const QString &key, const QString &path)
{
    KCoreApplication *application = KCoreApplication::instance();
    const KDomainMgr *domains = application ? application->getDomainMgr() : nullptr;
    return domains ? domains->getDomainUrl(key) + path : QString();
}
