#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// A call as the cloud-drive service receives it. The bytes are those of cloudcodec.h.
struct KCloudCall
{
    QString method;
    QByteArray argument;
    // May be kept and called later, on the GUI thread. The caller hears of it on a later turn.
    std::function<void(bool ok, const QByteArray &reply)> answer;
};

// Returns whether it accepts the call.
using KCloudService = std::function<bool(const KCloudCall &)>;
