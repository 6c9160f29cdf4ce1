#include "kxjsapieventhandler.h"

#include "webreply.h"

#include <tlxlite/core/jsonhelper.h>

#include <QTimer>

static QList<KxJSApiEventHandler *> &liveHandlers()
{
    static QList<KxJSApiEventHandler *> handlers;
    return handlers;
}

KxJSApiEventHandler::KxJSApiEventHandler(QObject *parent, KxWebViewAsynJSObject *jsObject)
    : KxWebViewJSApiHandler(parent, jsObject)
{
    liveHandlers().append(this);
}

KxJSApiEventHandler::~KxJSApiEventHandler()
{
    liveHandlers().removeOne(this);
}

void KxJSApiEventHandler::addEventListener(const QString &eventName, const QString &callbackName,
                                           bool isResultBase64)
{
    m_listeners[eventName].insert(callbackName, isResultBase64);
}

void KxJSApiEventHandler::broadcastEventToCurrentWebview(const QString &eventName,
                                                         const QString &text)
{
    // Copies, because a listener may remove itself or close its page.
    const QMap<QString, bool> listeners = m_listeners.value(eventName);
    const QPointer<KxWebViewAsynJSObject> page = jsObject();
    for (auto listener = listeners.begin(); page && listener != listeners.end(); ++listener)
        page->callJsFunction(listener.key(), text, listener.value());
}

void KxJSApiEventHandler::addEventListener(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    const QString eventName = args.value("eventName").toString();
    const QString callbackName = args.value("callbackName").toString();
    if (eventName.isEmpty() || callbackName.isEmpty())
        return WebReply::error("eventName or callbackName is empty").writeTo(context);

    addEventListener(eventName, callbackName, context.property("isResultBase64").toBool());
    WebReply::ok().writeTo(context);
}

void KxJSApiEventHandler::removeEventListener(KxWebViewJSContext &context)
{
    m_listeners.remove(parseContextArgs(context, true).value("eventName").toString());
    WebReply::ok().writeTo(context);
}

void KxJSApiEventHandler::removeEventListenerByCallbackName(KxWebViewJSContext &context)
{
    const QString callbackName = parseContextArgs(context, true).value("callbackName").toString();
    for (QMap<QString, bool> &listeners : m_listeners)
        listeners.remove(callbackName);
    WebReply::ok().writeTo(context);
}

void KxJSApiEventHandler::broadcastEvent(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    const QString eventName = args.value("eventName").toString();
    if (eventName.isEmpty())
        return WebReply::error("eventName is empty").writeTo(context);

    const QString text = JsonHelper::variantMapSerialize(
        {{g_str_callstatus, g_str_ok}, {"data", args.value("data")}});
    for (KxJSApiEventHandler *handler : qAsConst(liveHandlers())) {
        QTimer::singleShot(0, handler, [handler, eventName, text] {
            handler->broadcastEventToCurrentWebview(eventName, text);
        });
    }
    WebReply::ok().writeTo(context);
}
