/*
 * Reads the journals in the office home, one entry to a line. A journal that cannot be read counts
 * as empty.
 */
#include "journals.h"

#include "files.h"

#include <zorn/dirs.h>

#include <QJsonDocument>

namespace {

QStringList journal(const QString &fileName)
{
    return QString::fromUtf8(readFile(zorn::dirs::officeHome() + '/' + fileName))
        .split('\n', Qt::SkipEmptyParts);
}

QList<QJsonObject> jsonJournal(const QString &fileName)
{
    QList<QJsonObject> entries;
    // A line that is not a JSON object still gives an entry, an empty one, so entries and lines
    // stay equal in number.
    for (const QString &line : journal(fileName))
        entries.append(QJsonDocument::fromJson(line.toUtf8()).object());
    return entries;
}

} // namespace

QStringList logLines(const QString &containing)
{
    QStringList lines;
    for (const QString &line : journal("log.txt"))
        lines.append(line.section(' ', 2));
    return lines.filter(containing);
}

QList<QJsonObject> reports(const QString &event)
{
    QList<QJsonObject> fields;
    for (const QJsonObject &report : jsonJournal("reports.jsonl")) {
        if (report["event"] == event)
            fields.append(report["fields"].toObject());
    }
    return fields;
}

QList<QJsonObject> monitorRecords()
{
    return jsonJournal("monitor.jsonl");
}
