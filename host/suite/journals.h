#pragma once

#include <QJsonObject>
#include <QStringList>

// What the module has told the suite so far, oldest first.

// As "[tag] text".
QStringList logLines(const QString &containing = {});
// The fields of each data report of an event.
QList<QJsonObject> reports(const QString &event);
QList<QJsonObject> monitorRecords();
