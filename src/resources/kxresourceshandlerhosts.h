#pragma once

#include <QObject>

class IKVantilResourceHandler;

// The parent of every resource handler, from its first use until the module is unloaded.
// GUI thread only.
class KxResourcesHandlerHosts : public QObject
{
    Q_OBJECT

public:
    // Never null.
    static KxResourcesHandlerHosts *instance();

    // In ascending order.
    QStringList handlerTypes() const;
    // The same handler for as long as nobody deletes it. Null for an unknown type.
    IKVantilResourceHandler *createHandler(const QString &type);

private:
    KxResourcesHandlerHosts() = default;
};
