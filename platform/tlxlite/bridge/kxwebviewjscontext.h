#pragma once

#include <tlxlite/global.h>

#include <QVariant>

#include <json/value.h>

// The keys and states of a reply.
constexpr char g_str_callstatus[] = "callstatus";
constexpr char g_str_errormsg[] = "errormsg";
constexpr char g_str_ok[] = "ok";
constexpr char g_str_error[] = "error";

// One call from a web page: its values, "params" and "callback" among them, and the JSON object
// that the page gets back when the web method returns. A method that answers later keeps a copy.
class TLXLITE_EXPORT KxWebViewJSContext
{
public:
    explicit KxWebViewJSContext(QVariantMap call = {});

    QVariant getValue(const QString &key, const QVariant &defaultValue) const;
    QVariant property(const char *name) const;

    Json::Value &json() { return m_json; }
    QString jsonText() const;

private:
    QVariantMap m_call;
    Json::Value m_json{Json::objectValue};
};
