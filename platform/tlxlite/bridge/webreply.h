#pragma once

#include <tlxlite/bridge/kxwebviewasynjsobject.h>

// The answer of one of the suite's own web methods.
class WebReply
{
public:
    static WebReply ok(const QVariant &result = true);
    static WebReply error(const QString &message);

    // As the call's reply.
    void writeTo(KxWebViewJSContext &context) const;
    // To the call's callback, unless the page is gone.
    void publish(KxWebViewAsynJSObject *page, KxWebViewJSContext context) const;

private:
    explicit WebReply(const QVariantMap &values);

    Json::Value m_json;
};
