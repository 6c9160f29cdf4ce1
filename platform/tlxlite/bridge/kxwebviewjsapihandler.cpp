#include "kxwebviewjsapihandler.h"

#include <QMetaMethod>

KxWebViewJSApiHandler::KxWebViewJSApiHandler(QObject *parent, KxWebViewAsynJSObject *jsObject)
    : QObject(parent)
    , m_jsObject(jsObject)
{
}

bool KxWebViewJSApiHandler::callWebMethod(const QString &name, KxWebViewJSContext &context)
{
    const QByteArray signature = name.toUtf8() + "(KxWebViewJSContext&)";
    const QMetaMethod method = metaObject()->method(metaObject()->indexOfSlot(signature));
    return method.methodSignature() == signature && method.access() == QMetaMethod::Public
        && method.invoke(this, Qt::DirectConnection, Q_ARG(KxWebViewJSContext &, context));
}

QVariantMap KxWebViewJSApiHandler::parseContextArgs(KxWebViewJSContext &context, bool)
{
    return context.getValue("params", {}).toMap();
}
