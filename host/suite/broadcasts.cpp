#include "broadcasts.h"

#include "module.h"
#include "waiting.h"

#include <zorn/dirs.h>

static void callManager(const char *method, const QString &action, QGenericArgument argument)
{
    if (!QMetaObject::invokeMethod(dynamic_cast<QObject *>(coreLite()), method,
                                   Q_ARG(QString, action), argument)) {
        qFatal("cannot call %s", method);
    }
}

void broadcast(const QString &action, const QVariantMap &data)
{
    callManager("BroadcastMessage", action, Q_ARG(QVariantMap, data));
}

void BroadcastHandler::listenTo(const QString &action)
{
    callManager("RegisterBroadcastMessageHandler", action, Q_ARG(QObject *, this));
}

void BroadcastHandler::stopListeningTo(const QString &action)
{
    callManager("UnregisterBroadcastMessageHandler", action, Q_ARG(QObject *, this));
}

bool BroadcastHandler::wait(int count) const
{
    return waitUntil([&] { return m_messages.size() >= count; });
}

void BroadcastHandler::onGlobalBroadcastMessage(const QVariantMap &data)
{
    m_messages.append(data);
    emit received(data);
}

PeerProcess::~PeerProcess()
{
    closeWriteChannel();
    waitForFinished(kWaitTimeoutMs);
}

bool PeerProcess::launch()
{
    setProcessChannelMode(ForwardedErrorChannel);
    start(zorn::dirs::frameworks("vantil-peer"), QStringList());
    return waitForReadyRead(kWaitTimeoutMs);
}
