#include "handlerfactory.h"

#include "kvantilcommonpluginhandler.h"
#include "kvantilhalvaijshandler.h"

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
    {"common.plugin", create<KVantilCommonPluginHandler>},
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
