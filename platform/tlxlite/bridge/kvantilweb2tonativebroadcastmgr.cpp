#include "kvantilweb2tonativebroadcastmgr.h"

#include <tlxlite/core/applicationchild.h>

namespace vantil::web2 {

KVantilWeb2ToNativeBroadcastMgr *KVantilWeb2ToNativeBroadcastMgr::getInstance()
{
    return applicationChild<KVantilWeb2ToNativeBroadcastMgr>();
}

void KVantilWeb2ToNativeBroadcastMgr::registerWeb2ToNativeEvent(const QString &event,
                                                                QObject *receiver)
{
    m_receivers.insert(event, receiver);
}

void KVantilWeb2ToNativeBroadcastMgr::removeWeb2ToNativeEvent(const QString &event,
                                                              QObject *receiver)
{
    m_receivers.remove(event, receiver);
}

void KVantilWeb2ToNativeBroadcastMgr::raise(const QString &event, const QVariant &data) const
{
    for (QObject *receiver : m_receivers.values(event)) {
        QMetaObject::invokeMethod(receiver, qUtf8Printable(event), Qt::QueuedConnection,
                                  Q_ARG(QString, event), Q_ARG(QVariant, data));
    }
}

} // namespace vantil::web2
