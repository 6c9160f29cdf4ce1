#include "webreply.h"

#include <tlxlite/core/jsonhelper.h>

WebReply WebReply::ok(const QVariant &result)
{
    return WebReply({{g_str_callstatus, g_str_ok}, {"result", result}});
}

WebReply WebReply::error(const QString &message)
{
    return WebReply({{g_str_callstatus, g_str_error}, {g_str_errormsg, message}});
}

WebReply::WebReply(const QVariantMap &values)
    : m_json(JsonHelper::variantMapToJsonValue(values))
{
}

void WebReply::writeTo(KxWebViewJSContext &context) const
{
    context.json()["result"] = m_json;
}

void WebReply::publish(KxWebViewAsynJSObject *page, KxWebViewJSContext context) const
{
    context.json() = m_json;
    if (page)
        page->publishResult(context);
}
