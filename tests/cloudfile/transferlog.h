#pragma once

#include "suite/waiting.h"

#include <QStringList>

// What the three callbacks of a transfer have heard, in order.
template<typename State>
class TransferLog
{
public:
    auto success() const { return callback("success"); }
    auto progress() const { return callback("progress"); }
    auto failure() const { return callback("failure"); }

    QStringList events() const
    {
        QStringList events;
        for (const auto &call : m_log.calls())
            events.append(std::get<0>(call));
        return events;
    }
    QString taskId() const { return m_log.template last<1>(); }
    State last() const { return m_log.template last<2>(); }

    // "success" or "failure", once there is one.
    QString outcome() const
    {
        const auto hasEnded = [this] { return m_log.count() > 0 && events().last() != "progress"; };
        return waitUntil(hasEnded) ? events().last() : "none";
    }

private:
    auto callback(const QString &event) const
    {
        return [log = m_log, event](const QString &taskId, const State &state) {
            log(event, taskId, state);
        };
    }

    CallLog<QString, QString, State> m_log;
};
