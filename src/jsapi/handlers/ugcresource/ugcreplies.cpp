/*
 * Reads the fields of a call and builds its answers. A synchronous reply wraps an outcome in
 * okReply() and adds a message, while an event is only the outcome under "result", turned into
 * text.
 */
#include "ugcreplies.h"

#include "ugcservice/kugcenum.h"

#include <tlxlite/bridge/kxwebviewjscontext.h>
#include <tlxlite/core/jsonhelper.h>

namespace {

QVariantMap okReplySaying(const char *message, const QVariantMap &result)
{
    QVariantMap reply = okReply(result);
    // Inserted last, so it replaces any message that okReply() has set.
    reply.insert(g_str_errormsg, message);
    return reply;
}

} // namespace

QString contextCallback(const KxWebViewJSContext &context)
{
    return context.getValue("callback", QString()).toString();
}

QVariantMap contextParams(const KxWebViewJSContext &context)
{
    return context.getValue("params", QString()).toMap();
}

QVariantMap ugcResult(int code)
{
    return {{"code", code}, {"codeMsg", ugcErrorCodeText(code)}};
}

QVariantMap ugcTaskResult(const QString &taskId)
{
    QVariantMap result = ugcResult(KUgcEnum::SUCCESS);
    // The id sits beside "code" and "codeMsg" in the same map, not in one of its own.
    result.insert("taskId", taskId);
    return result;
}

QVariantMap ugcSuccessReply(const QVariantMap &result)
{
    return okReplySaying("success", result);
}

QVariantMap ugcFailureReply(const QVariantMap &result)
{
    return okReplySaying("error", result);
}

QString ugcEventJson(const QVariant &result)
{
    return JsonHelper::variantMapSerialize({{"result", result}});
}
