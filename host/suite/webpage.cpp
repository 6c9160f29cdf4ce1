/*
 * Plays a marketplace page: it passes calls to the module and records the calls that come back to
 * the page's functions. invoke() tries the plain exports first and then the bridge handlers, and
 * dispatch() and call() add the reading of the reply. Later answers arrive through
 * pageFunctionCalled and land in one list, which received() filters and waitFor() watches while
 * the event loop runs.
 */
#include "webpage.h"

#include "module.h"
#include "waiting.h"

#include <tlxlite/bridge/kxwebviewjsapihandler.h>
#include <tlxlite/core/jsonhelper.h>

WebPage::WebPage(QObject *parent)
    : KxCommonJsApi(parent)
{
    connect(this, &WebPage::pageFunctionCalled, this,
            [this](const QString &name, const QString &json) {
                m_functionCalls.append({name, JsonHelper::convertStringToQJson(json)});
            });
}

bool WebPage::invoke(const QString &name, KxWebViewJSContext &context)
{
    return callExport(name, context) || callWebMethod(name, context);
}

std::optional<QJsonObject> WebPage::dispatch(const QString &name, const QVariantMap &values)
{
    KxWebViewJSContext context(values);
    if (!invoke(name, context))
        return std::nullopt;
    // The context carries both ways: the call reads its values from it and leaves the synchronous
    // reply in it.
    return JsonHelper::convertStringToQJson(context.jsonText());
}

QJsonObject WebPage::call(const QString &name, const QJsonObject &params, const QString &callback)
{
    const auto reply = dispatch(name, {{"params", params.toVariantMap()}, {"callback", callback}});
    if (!reply)
        qFatal("a page cannot call %s", qPrintable(name));
    return *reply;
}

QList<QJsonObject> WebPage::received(const QString &function) const
{
    QList<QJsonObject> data;
    for (const FunctionCall &call : m_functionCalls) {
        if (call.name == function)
            data.append(call.data);
    }
    return data;
}

// Counts from 1 over the page's whole life, so a call that has already come is returned at once.
// With nth 2, the wait ends at two calls and index 1 is read.
std::optional<QJsonObject> WebPage::waitFor(const QString &function, int nth) const
{
    if (!waitUntil([&] { return received(function).size() >= nth; }))
        return std::nullopt;
    return received(function).at(nth - 1);
}

bool WebPage::callExport(const QString &name, KxWebViewJSContext &context)
{
    static const QStringList pageExports{
        "UploadUgcResource",
        "InsertUgcResource",
        "DeleteUgcResource",
        "CancelUgcTask",
        "GetCloudSpaceInfo",
        "CancelAllUploadTasks",
        "IsPersonalWorkspaceForbidJsApi",
    };
    // Has to come before resolve(), which ends the process for a name that is not an export.
    if (!pageExports.contains(name))
        return false;

    using PageExport = void (*)(QObject *, KxWebViewJSContext &);
    // The cast takes the signature on trust, so the list above may hold only exports of this type.
    reinterpret_cast<PageExport>(Module::resolve(name.toLatin1()))(this, context);
    return true;
}

bool WebPage::callWebMethod(const QString &name, KxWebViewJSContext &context)
{
    // Splits at the last dot: "a.b.open" gives the namespace "a.b" and the method "open".
    const QString nameSpace = name.section('.', 0, -2);
    // A reference into the map, so that a handler found below is kept for later calls. A null is
    // not final: the next call asks again.
    KxWebViewJSApiHandler *&handler = m_handlers[nameSpace];
    if (!handler && coreLite())
        handler = coreLite()->getJsApiHandler(nameSpace, this, this);
    return handler && handler->callWebMethod(name.section('.', -1), context);
}
