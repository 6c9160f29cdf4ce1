#pragma once

#include <tlxlite/global.h>

#include <QJsonObject>
#include <QVariant>

#include <functional>

enum class CorvanStatus : int { Success, RequestFailed, BadAnswer };

class TLXLITE_EXPORT KPrivilegeResource
{
public:
    using CorvanCallback = std::function<void(CorvanStatus, const QList<QJsonObject> &items)>;

    // Asks the marketplace for the activities of a placement. The answer comes once, on a later
    // turn of the GUI thread, whether or not the context still lives.
    static bool getCorvanConfigAsync(const QString &position, const QString &appKey,
                                     QObject *context, const CorvanCallback &answer, bool flag,
                                     int number, const QVariantMap &params, bool withMaterials);
};
