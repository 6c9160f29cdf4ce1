#pragma once

#include <QByteArray>
#include <QString>

// The most of a reply that is kept in memory. No answer of the services comes near it: one that
// passes it is a fault, and held whole it could take the host down.
constexpr qint64 kMaxReplyInMemoryMiB = 64;
constexpr qint64 kMaxReplyInMemory = kMaxReplyInMemoryMiB * 1024 * 1024;

// Adds what has arrived to a reply kept in memory. Once the reply would pass the bound, it is
// emptied instead, and the result is false: the rest is not worth reading.
[[nodiscard]] inline bool appendWithinBound(QByteArray &reply, const QByteArray &arrived)
{
    if (reply.size() + qint64(arrived.size()) > kMaxReplyInMemory) {
        reply = QByteArray();
        return false;
    }
    reply += arrived;
    return true;
}

// Why such a reply failed.
inline QString replyTooLargeReason()
{
    return QStringLiteral("the response is too large to keep: over %1 MiB")
        .arg(kMaxReplyInMemoryMiB);
}
