#pragma once

#include <tlxlite/bridge/kxcommonjsapi.h>

#include <QHash>
#include <QJsonObject>

#include <optional>

class KxWebViewJSApiHandler;

// Stands for one marketplace page in the suite's browser. Destroying it closes the page.
class WebPage : public KxCommonJsApi
{
    Q_OBJECT

public:
    struct FunctionCall
    {
        QString name;
        QJsonObject data;
    };

    explicit WebPage(QObject *parent = nullptr);

    // The name is a user-resource export, or a bridge namespace followed by a method. False when it
    // is neither.
    bool invoke(const QString &name, KxWebViewJSContext &context);

    // The same, returning the synchronous reply.
    std::optional<QJsonObject> dispatch(const QString &name, const QVariantMap &values);

    // The same with the two usual values, for a name that has to exist.
    QJsonObject call(const QString &name, const QJsonObject &params = {},
                     const QString &callback = {});

    // What has been sent to the page's functions, oldest first.
    const QList<FunctionCall> &functionCalls() const { return m_functionCalls; }
    QList<QJsonObject> received(const QString &function) const;

    // The data of a function's nth call, once it has come; nothing when it does not come.
    std::optional<QJsonObject> waitFor(const QString &function, int nth = 1) const;

private:
    bool callExport(const QString &name, KxWebViewJSContext &context);
    bool callWebMethod(const QString &name, KxWebViewJSContext &context);

    QHash<QString, KxWebViewJSApiHandler *> m_handlers;
    QList<FunctionCall> m_functionCalls;
};
