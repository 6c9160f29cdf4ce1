#pragma once

#include "jsapi/handlers/jsreply.h"

// The name of the page function that is to have the call's asynchronous reply.
QString contextCallback(const KxWebViewJSContext &context);

// The call's "params"; empty when they are missing or no object.
QVariantMap contextParams(const KxWebViewJSContext &context);

// An outcome as "code" and "codeMsg".
QVariantMap ugcResult(int code);
// Success, with the id of the task that was started.
QVariantMap ugcTaskResult(const QString &taskId);

// Both have "callstatus" "ok", since the call was understood. Pages tell them apart by "errormsg".
QVariantMap ugcSuccessReply(const QVariantMap &result);
QVariantMap ugcFailureReply(const QVariantMap &result);

// The text of an event of an insert.
QString ugcEventJson(const QVariant &result);
