#pragma once

#include <QHash>
#include <QString>

using ReportFields = QHash<QString, QString>;

// Posts an event to the suite's data collection, with the host application as its "component"
// unless it names one. The three numbers are the data collection's.
void postDataReportEvent(const QString &event, const ReportFields &fields, uint first = 0,
                         uint second = 0, uint probability = 1);

// Posts exactly these fields.
void postPlainDataReportEvent(const QString &event, const ReportFields &fields,
                              uint probability = 1);

// 32 hexadecimal digits, new on every call.
QString buildUniqueReportId();
