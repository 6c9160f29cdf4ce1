#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>

// A row of the calendar panel: the date at its head, or an event.
struct KVantilCalendarInfo
{
    bool isValid() const;

    QString chineseCalendar;
    QString lunarFestivity;

    QString afterDay;
    QString eventName;
    QString linkText;
    QString appName;
    QString linkType;
    QJsonObject linkJson;

    bool isHeader = false;
    // An event's place in the marketplace's list, for the reports.
    int index = -1;
};
Q_DECLARE_METATYPE(KVantilCalendarInfo)
Q_DECLARE_METATYPE(KVantilCalendarInfo *)

// The rows for the marketplace's answer: its first valid events, at most limit, under a header when
// it gives a date. Without events there are no rows.
QList<KVantilCalendarInfo> readCalendarRows(const QByteArray &answer, int limit);
