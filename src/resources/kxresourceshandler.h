#pragma once

#include "core/base/kclassfactory.h"

#include <kvantilcorelite/ikvantilresourcehandler.h>

// A resource that is one file: from "resourceUrl" to "resourcePath", both in its resInfo. Each type
// overrides what it does differently; a path of its own is enough to move the file.
class KxResourcesHandler : public QObject, public IKVantilResourceHandler
{
    Q_OBJECT
    Q_INTERFACES(IKVantilResourceHandler)

public:
    explicit KxResourcesHandler(QObject *parent);

    bool isResourceReady(const KxResourcesHandlerArgs &args) override;
    void completeArgs(KxResourcesHandlerArgs &args) override;
    QString resourceLocalPath(KxResourcesHandlerArgs &args) override;
    QString hoverImagePath(const KxResourcesHandlerArgs &args) override;
    QString checkArgs(const KxResourcesHandlerArgs &args) override;
    QVariant actionList(const QString &action, bool flag) override;
    KxResourcesDownloadPlan downloadPlan(KxResourcesHandlerArgs &args) override;
};

// A static object of this type offers a handler class under its key from the module's load on.
template<typename Handler>
using HandlerRegistration =
    vantil::base::KClassFactoryItem<KxResourcesHandler, Handler, QString, QObject *>;
