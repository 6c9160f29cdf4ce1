#include "kvantilcalendarinfo.h"

#include <tlxlite/core/jsonhelper.h>

namespace {

KVantilCalendarInfo readHeader(const QJsonObject &data)
{
    KVantilCalendarInfo header;
    header.chineseCalendar = data["chinese_calendar"].toString();
    header.lunarFestivity = data["lunar_festivity"].toString();
    header.isHeader = true;
    return header;
}

KVantilCalendarInfo readEvent(const QJsonObject &element, int index)
{
    const QJsonObject link = element["link_json"].toObject();

    KVantilCalendarInfo event;
    event.afterDay = element["after_day"].toString();
    event.eventName = element["event_name"].toString();
    event.linkText = link["link_text"].toString();
    event.appName = link["app_name"].toString();
    event.linkType = link["link_type"].toString();
    event.linkJson = link;
    event.index = index;
    return event;
}

} // namespace

bool KVantilCalendarInfo::isValid() const
{
    if (isHeader)
        return !chineseCalendar.isEmpty();
    return !eventName.isEmpty() && !linkJson.isEmpty() && !linkText.isEmpty() && !appName.isEmpty()
        && !linkType.isEmpty();
}

QList<KVantilCalendarInfo> readCalendarRows(const QByteArray &answer, int limit)
{
    const QJsonObject data = JsonHelper::convertByteArrayToQJson(answer).value("data").toObject();
    const QJsonArray list = data["list"].toArray();

    QList<KVantilCalendarInfo> rows;
    int index = 0;
    for (const QJsonValue &value : list) {
        const QJsonObject element = value.toObject();
        if (element.isEmpty())
            continue;
        if (const KVantilCalendarInfo event = readEvent(element, index++); event.isValid())
            rows.append(event);
        if (rows.size() == limit)
            break;
    }

    if (const KVantilCalendarInfo header = readHeader(data); header.isValid() && !rows.isEmpty())
        rows.prepend(header);
    return rows;
}
