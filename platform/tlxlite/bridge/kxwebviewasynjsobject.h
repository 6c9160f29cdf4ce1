#pragma once

#include <tlxlite/bridge/kxwebviewjscontext.h>

#include <QObject>

// The native side's hold on one web page. Whatever is sent to the page leaves through one signal.
class TLXLITE_EXPORT KxWebViewAsynJSObject : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void callJsFunction(const QString &functionName, const QString &jsonText, bool encode);

    // Sends a kept context's JSON to the page function that its "callback" names.
    void publishResult(KxWebViewJSContext &context);

signals:
    void pageFunctionCalled(const QString &functionName, const QString &jsonText);
};
