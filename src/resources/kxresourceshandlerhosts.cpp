#include "kxresourceshandlerhosts.h"

#include "kxresourceshandler.h"

using HandlerFactory = vantil::base::KClassFactory<KxResourcesHandler, QString, QObject *>;

KxResourcesHandlerHosts *KxResourcesHandlerHosts::instance()
{
    static KxResourcesHandlerHosts hosts;
    return &hosts;
}

QStringList KxResourcesHandlerHosts::handlerTypes() const
{
    return HandlerFactory::keys();
}

IKVantilResourceHandler *KxResourcesHandlerHosts::createHandler(const QString &type)
{
    return HandlerFactory::create(type, this);
}
