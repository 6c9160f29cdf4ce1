#pragma once

#include <QString>
#include <QVariant>

struct SREMonitorRecord
{
    QString module;
    QString operation;
    QString detail;
    QVariantMap extra;
    QString traceId;
    QString remark;
    qint32 code = 0;
    qint32 level = 0;
    qint64 category = 0;
};

// Resolved by name from the library "kquillbox". Appends a line to monitor.jsonl in the office
// home.
extern "C" Q_DECL_EXPORT void SREMonitorPost(const SREMonitorRecord *record);
