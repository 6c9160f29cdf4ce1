#pragma once

#include <QVariant>

class KxWebViewJSContext;

// How a web method answers its page:
//
// - At once, by writing a reply into the call's context before it returns.
// - Later, by writing a reply into a copy of the context and passing that to publishResult() of the
//   handler's jsObject(), if there still is one.
// - Not at all, when it refuses its input without a message.

QVariantMap okReply(const QVariant &result);
// The reply has a "result" only when one is given.
QVariantMap errorReply(const QString &message, const QVariant &result = {});

// Puts the reply under "result" of the context's JSON, in place of what was there.
void writeReply(KxWebViewJSContext &context, const QVariantMap &reply);

// Puts the reply's keys at the top level of the context's JSON, where the AI entries have them.
void writeTopLevelReply(KxWebViewJSContext &context, const QVariantMap &reply);
