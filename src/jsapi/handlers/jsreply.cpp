#include "jsreply.h"

#include <tlxlite/bridge/kxwebviewjscontext.h>
#include <tlxlite/core/jsonhelper.h>

constexpr char kResultKey[] = "result";

QVariantMap okReply(const QVariant &result)
{
    return {{g_str_callstatus, g_str_ok}, {kResultKey, result}};
}

QVariantMap errorReply(const QString &message, const QVariant &result)
{
    QVariantMap reply{{g_str_callstatus, g_str_error}, {g_str_errormsg, message}};
    if (result.isValid())
        reply.insert(kResultKey, result);
    return reply;
}

void writeReply(KxWebViewJSContext &context, const QVariantMap &reply)
{
    context.json()[kResultKey] = JsonHelper::variantMapToJsonValue(reply);
}

void writeTopLevelReply(KxWebViewJSContext &context, const QVariantMap &reply)
{
    const Json::Value values = JsonHelper::variantMapToJsonValue(reply);
    for (const std::string &key : values.getMemberNames())
        context.json()[key] = values[key];
}
