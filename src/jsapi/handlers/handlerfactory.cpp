#include "handlerfactory.h"

#include "kvantilcommonpaymenthandler.h"
#include "kvantilcommonpluginhandler.h"
#include "kvantileventhandler.h"
#include "kvantilhalvaijshandler.h"
#include "kxvantiljsapiaccounthandler.h"
#include "safehandlers.h"

namespace {

template<typename Handler>
KxWebViewJSApiHandler *create(QObject *parent, KxWebViewAsynJSObject *jsObject)
{
    return new Handler(parent, jsObject);
}

struct Namespace
{
    const char *name;
    KxWebViewJSApiHandler *(*create)(QObject *parent, KxWebViewAsynJSObject *jsObject);
};

constexpr Namespace kNamespaces[] = {
    {"common.account", create<KxVantilJSApiAccountHandler>},
    {"common.event", create<KVantilEventHandler>},
    {"common.payment", create<KVantilCommonPaymentHandler>},
    {"common.plugin", create<KVantilCommonPluginHandler>},
    {"common.safe.account", create<KVantilSafeCommonAccountHandler>},
    {"common.safe.event", create<KVantilSafeCommonEventHandler>},
    {"common.safe.network", create<KVantilSafeCommonNetWorkHandler>},
    {"common.safe.payment", create<KVantilSafeCommonPaymentHandler>},
    {"common.safe.profile", create<KVantilSafeCommonProfileHandler>},
    {"common.safe.report", create<KVantilSafeCommonReportHandler>},
    {"common.safe.skin", create<KVantilSafeCommonSkinHandler>},
    {"common.safe.vorazavavo", create<KVantilSafeCommonVorazavavoHandler>},
    {"common.safe.webview", create<KVantilSafeCommonWebviewHandler>},
    {"vantil.halv.ai", create<KVantilHalvAIJSHandler>},
};

} // namespace

KxWebViewJSApiHandler *createJsApiHandler(const QString &name, QObject *parent,
                                          KxWebViewAsynJSObject *jsObject)
{
    for (const Namespace &entry : kNamespaces) {
        if (name == entry.name)
            return entry.create(parent, jsObject);
    }
    return nullptr;
}
