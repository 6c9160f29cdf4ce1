#pragma once

#include <QRandomGenerator>
#include <QVariant>

// The ids of what the marketplace stores, which are also the names of its files.

// Random, because several hosts may share a home. Like a real service's, it is too large for a
// double to hold.
inline QString newStoredId()
{
    constexpr quint64 kLowest = quint64(1) << 53;
    return QString::number(kLowest + QRandomGenerator::global()->generate64() % kLowest);
}

// An id from a request. Whatever is no number gives one that nothing has.
inline QString toStoredId(const QVariant &value)
{
    return QString::number(value.toLongLong());
}
