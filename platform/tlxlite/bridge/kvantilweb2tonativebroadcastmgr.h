#pragma once

#include <tlxlite/global.h>

#include <QMultiHash>
#include <QObject>
#include <QVariant>

namespace vantil::web2 {

// Carries the events that web pages raise to native objects. A receiver has a slot with the event's
// name, which takes (const QString &event, const QVariant &data).
class TLXLITE_EXPORT KVantilWeb2ToNativeBroadcastMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Null without the suite's application object.
    static KVantilWeb2ToNativeBroadcastMgr *getInstance();

    void registerWeb2ToNativeEvent(const QString &event, QObject *receiver);
    void removeWeb2ToNativeEvent(const QString &event, QObject *receiver);

    // For the host, in a page's name. The slots run on a later turn.
    void raise(const QString &event, const QVariant &data) const;

private:
    QMultiHash<QString, QObject *> m_receivers;
};

} // namespace vantil::web2
