#include "kvantilcorelitemgr.h"

#include "account/kvantilaccount.h"
#include "account/kvantilcorvan.h"
#include "account/kvantilopbtnconfig.h"
#include "account/kvantilwebpageperfhelper.h"
#include "account/kxvantilunifypayhelper.h"
#include "core/base/kperappsingleton.h"
#include "core/unzip.h"
#include "core/zelcombconfig.h"
#include "jsapi/handlers/handlerfactory.h"
#include "resources/kxresourceshandlerhosts.h"
#include "widgets/fontlicense/kvantilfontlicensewidget.h"
#include "widgets/kvantilshellthemestylehelper.h"
#include "widgets/skeleton/kvantilloadingpagewidget.h"

#include <tlxlite/core/kzelcomb.h>

KVantilCoreLiteMgr *KVantilCoreLiteMgr::instance()
{
    return vantil::base::KPerAppSingleton<KVantilCoreLiteMgr>::instance();
}

QJsonObject KVantilCoreLiteMgr::getZelCombConfigEx(int id, int moduleId)
{
    return readZelCombConfig(moduleId, id);
}

QJsonObject KVantilCoreLiteMgr::getZelCombConfig(int moduleId)
{
    return readZelCombConfig(moduleId);
}

QVariant KVantilCoreLiteMgr::getZelCombConfigValue(int moduleId, const QString &key,
                                                   const QVariant &defaultValue)
{
    return readZelCombValue(moduleId, key, defaultValue);
}

void KVantilCoreLiteMgr::addZelCombConfigWatch(int moduleId, QObject *receiver,
                                               const QString &member)
{
    if (KZelcomb *service = KZelcomb::getInstance())
        service->addWatch(moduleId, receiver, member);
}

bool KVantilCoreLiteMgr::isZelCombReady()
{
    return isZelCombServiceReady();
}

QWidget *KVantilCoreLiteMgr::createSkeletonLoadingPage(QWidget *parent, const QString &skeletonKey)
{
    return registerSkeletonConfig() ? new KVantilLoadingPageWidget(parent, skeletonKey) : nullptr;
}

bool KVantilCoreLiteMgr::unzipFile(const QString &zipPath, const QString &destDir,
                                   QStringList *extracted)
{
    return unzipToFolder(zipPath, destDir, extracted);
}

void KVantilCoreLiteMgr::showUnifyPayDlg(const QString &url, void *arg2, void *arg3, void *arg4,
                                         const QVariantMap &options)
{
    KxVantilUnifyPayHelper::showVantilPayDlg(url, arg2, arg3, arg4, options);
}

KxWebViewJSApiHandler *KVantilCoreLiteMgr::getJsApiHandler(const QString &name, QObject *parent,
                                                           KxWebViewAsynJSObject *jsObject)
{
    return createJsApiHandler(name, parent, jsObject);
}

HRESULT KVantilCoreLiteMgr::createOpBtnConfig(IKVantilOpBtnConfig **out)
{
    return KVantilOpBtnConfig::createInstance(out);
}

IKVantilWebPagePerfHelper *KVantilCoreLiteMgr::getWebPagePerfHelper()
{
    return KVantilWebPagePerfHelper::instance();
}

IKVantilCorvan *KVantilCoreLiteMgr::getCorvan()
{
    return KVantilCorvan::instance();
}

IKVantilAccount *KVantilCoreLiteMgr::getAccount()
{
    return KVantilAccount::instance();
}

QWidget *KVantilCoreLiteMgr::createFontLicenseWidget(QWidget *parent, const QString &resType)
{
    return new KVantilFontLicenseWidget(parent, resType);
}

QStringList KVantilCoreLiteMgr::getResourceHandlerTypes()
{
    return KxResourcesHandlerHosts::instance()->handlerTypes();
}

IKVantilResourceHandler *KVantilCoreLiteMgr::createResourceHandler(const QString &type)
{
    return KxResourcesHandlerHosts::instance()->createHandler(type);
}

IKVantilShellThemeStyleHelper *KVantilCoreLiteMgr::getShellThemeStyleHelper()
{
    return KVantilShellThemeStyleHelper::instance();
}
