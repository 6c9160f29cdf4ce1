#include "kxwebviewjscontext.h"

#include <json/writer.h>

KxWebViewJSContext::KxWebViewJSContext(QVariantMap call)
    : m_call(std::move(call))
{
}

QVariant KxWebViewJSContext::getValue(const QString &key, const QVariant &defaultValue) const
{
    return m_call.value(key, defaultValue);
}

QVariant KxWebViewJSContext::property(const char *name) const
{
    return m_call.value(name);
}

QString KxWebViewJSContext::jsonText() const
{
    Json::StreamWriterBuilder style;
    style["indentation"] = "";
    style["emitUTF8"] = true;
    return QString::fromStdString(Json::writeString(style, m_json));
}
