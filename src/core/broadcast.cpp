// The manager's part in broadcasts between processes.

#include "kvantilcorelitemgr.h"

#include "core/base/moduleinfo.h"
#include "legacy/thread/kthreadrunnerformessage.h"
#include "legacy/thread/threadrunners.h"

#include <tlxlite/core/jsonhelper.h>

#include <mutex>

using namespace vantil::base;

constexpr int kBroadcastType = 0;

void KVantilCoreLiteMgr::RegisterBroadcastMessageHandler(const QString &action, QObject *handler)
{
    static std::once_flag listenerRegistered;
    std::call_once(listenerRegistered, addThreadRunnerListener, KThreadRunnerType::Message, this);

    m_handlers[action].append(handler);
}

void KVantilCoreLiteMgr::UnregisterBroadcastMessageHandler(const QString &action, QObject *handler)
{
    m_handlers[action].removeAll(handler);
}

void KVantilCoreLiteMgr::BroadcastMessage(const QString &action, const QVariantMap &data)
{
    const QString json = JsonHelper::variantMapSerialize({{"action", action}, {"data", data}});
    KTaskSchduler::sendMessage(kPluginName, kBroadcastType, json.toUtf8());
}

void KVantilCoreLiteMgr::threadRunnerNotify(const QVariantMap &notification)
{
    const QString content = notification["message"].toMap().value("content").toString();
    const QJsonObject json = JsonHelper::convertStringToQJson(content);
    const auto registered = m_handlers.find(json["action"].toString());
    if (json.isEmpty() || registered == m_handlers.end())
        return;

    registered->removeAll(nullptr);

    // A copy, because a handler may register and unregister.
    const QList<QPointer<QObject>> handlers = *registered;
    const QVariantMap data = json["data"].toObject().toVariantMap();
    for (QObject *handler : handlers) {
        if (handler)
            QMetaObject::invokeMethod(handler, "onGlobalBroadcastMessage",
                                      Q_ARG(QVariantMap, data));
    }
}
