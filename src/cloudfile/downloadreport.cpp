#include "downloadreport.h"

#include <tlxlite/core/jsonhelper.h>

namespace {

// The service does not escape a "|" inside the object, which then spreads over several fields.
QJsonObject readObject(const QStringList &fields)
{
    QJsonObject object;
    for (int count = 1; count < fields.size() && object.isEmpty(); ++count)
        object = JsonHelper::convertByteArrayToQJson(fields.mid(1, count).join('|').toUtf8());
    return object;
}

// The service writes some numbers as texts.
qint64 toInteger(const QJsonValue &value)
{
    return value.toVariant().toLongLong();
}

QList<DownloadFileState> readStates(const QJsonArray &elements)
{
    QList<DownloadFileState> states;
    for (const QJsonValue &element : elements) {
        if (!element.isObject())
            continue;

        DownloadFileState state;
        state.groupId = QString::number(toInteger(element["from"]["groupid"]));
        state.parentId = QString::number(toInteger(element["from"]["parentid"]));
        state.size = toInteger(element["size"]);
        state.timestamp = toInteger(element["timestamp"]);
        state.fileId = QString::number(toInteger(element["fileid"]));
        state.percent = element["percent"].toInt();
        state.msg = element["msg"].toString();
        state.result = element["result"].toString();
        states.append(state);
    }
    return states;
}

} // namespace

DownloadReport DownloadReport::fromFields(const QStringList &fields)
{
    const QJsonObject object = readObject(fields);
    return {readStates(object["queued"].toArray()), readStates(object["failed"].toArray()),
            readStates(object["success"].toArray())};
}
