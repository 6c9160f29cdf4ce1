#pragma once

#include <QPointer>

#include <utility>

// Ties a callback to its owner: it runs only while the context object lives.
//
//     request(url, KContextBinder(this, [this](const QByteArray &body) { parse(body); }));
template<typename Callable>
class KContextBinder
{
public:
    KContextBinder(const QObject *context, Callable callable)
        : m_context(context)
        , m_callable(std::move(callable))
    {
    }

    template<typename... Args>
    void operator()(Args &&...args) const
    {
        if (m_context)
            m_callable(std::forward<Args>(args)...);
    }

private:
    QPointer<const QObject> m_context;
    Callable m_callable;
};
