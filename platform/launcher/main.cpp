#include <zorn/journal.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The suite's launcher. There is no page to open here, so it notes what it was asked to open as a
// line of launches.jsonl in the office home.
int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    const QJsonObject launch{
        {"arguments", QJsonArray::fromStringList(QCoreApplication::arguments().mid(1))}};
    zorn::appendToJournal("launches.jsonl", QJsonDocument(launch).toJson(QJsonDocument::Compact));
}
