#include "downloadreport.h"

#include <tlxlite/core/jsonhelper.h>

namespace {

// Where the first object of the text closes, or -1. Braces in texts do not count.
int outerObjectEnd(const QString &text)
{
    int depth = 0;
    bool inString = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && depth > 0 && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// The service does not escape a "|" inside the object, which then spreads over several fields.
// Only the field in which the object closes can end it: one before leaves it open, and one after
// puts a "|" behind it. So that join is the only one worth reading, and it is read once.
QJsonObject readObject(const QStringList &fields)
{
    const QStringList parts = fields.mid(1);
    const QString text = parts.join('|');
    const int close = outerObjectEnd(text);
    if (close < 0)
        return {};

    int end = 0;
    for (const QString &part : parts) {
        end += part.size();
        if (end > close)
            break;
        ++end; // The "|" between two fields.
    }
    return JsonHelper::convertByteArrayToQJson(text.left(end).toUtf8());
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
