#pragma once

#include <tlxlite/bridge/kxwebviewasynjsobject.h>

#include <QPointer>

// The base of the object that serves one bridge namespace for one page. Its web methods are its
// public slots that take a KxWebViewJSContext&.
class TLXLITE_EXPORT KxWebViewJSApiHandler : public QObject
{
    Q_OBJECT

public:
    KxWebViewJSApiHandler(QObject *parent, KxWebViewAsynJSObject *jsObject);

    // Null once the page is gone.
    KxWebViewAsynJSObject *jsObject() const { return m_jsObject; }

    // For the host: false when there is no web method of that name.
    bool callWebMethod(const QString &name, KxWebViewJSContext &context);

    // The call's "params"; empty when it has none.
    static QVariantMap parseContextArgs(KxWebViewJSContext &context, bool decode);

private:
    QPointer<KxWebViewAsynJSObject> m_jsObject;
};
