#pragma once

#include <tlxlite/bridge/kxwebviewjsapihandler.h>

// Named events, and the page functions that listen to them through this handler.
class TLXLITE_EXPORT KxJSApiEventHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    KxJSApiEventHandler(QObject *parent, KxWebViewAsynJSObject *jsObject);
    ~KxJSApiEventHandler() override;

    // A function listens to an event once, however often it is added.
    void addEventListener(const QString &eventName, const QString &callbackName,
                          bool isResultBase64);
    virtual void broadcastEventToCurrentWebview(const QString &eventName, const QString &text);

public slots:
    // Takes "eventName" and "callbackName".
    virtual void addEventListener(KxWebViewJSContext &context);
    // Removes the listeners of "eventName".
    virtual void removeEventListener(KxWebViewJSContext &context);
    // Removes "callbackName" from every event.
    virtual void removeEventListenerByCallbackName(KxWebViewJSContext &context);
    // Sends "data" to the listeners of "eventName" in every page, on a later turn.
    virtual void broadcastEvent(KxWebViewJSContext &context);

private:
    // By event, then by page function: whether it wants its data encoded.
    QMap<QString, QMap<QString, bool>> m_listeners;
};
