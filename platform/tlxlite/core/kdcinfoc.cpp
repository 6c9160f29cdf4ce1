/*
 * Writes each reported event as one JSON line to reports.jsonl, and answers for the version, the
 * installation's id and the platform switch.
 */
#include "kdcinfoc.h"

#include "jsonhelper.h"

#include <zorn/dirs.h>
#include <zorn/journal.h>
#include <zorn/product.h>
#include <zorn/settings.h>

#include <QCryptographicHash>

KDcInfoC *KDcInfoC::instance()
{
    static KDcInfoC collection;
    return &collection;
}

void KDcInfoC::postGeneralEvent(const QString &event, const QHash<QString, QString> &fields, uint,
                                uint, KDcProbability probability, bool)
{
    // An object of their own, so that a field named "event" cannot replace the report's own event.
    QJsonObject values;
    for (auto field = fields.begin(); field != fields.end(); ++field)
        values.insert(field.key(), field.value());

    // The cast is needed because QJsonValue has no constructor for uint.
    const QJsonObject report{
        {"event", event}, {"fields", values}, {"probability", int(probability)}};
    zorn::appendToJournal("reports.jsonl", JsonHelper::convertQJsonToString(report).toUtf8());
}

QString KDcInfoCDetail::getVersion()
{
    return zorn::info::version();
}

QString KDcInfoCDetail::getMC()
{
    return QStringLiteral("local");
}

QString KDcInfoCDetail::getHdid()
{
    // It names the installation and says nothing about the machine.
    const QByteArray home = zorn::dirs::officeHome().toUtf8();
    // The same home path gives the same 32 hex digits at each start, and a moved home gives a
    // different id.
    return QCryptographicHash::hash(home, QCryptographicHash::Md5).toHex();
}

bool KDcInfoCDetail::isFirebasePlatform()
{
    return zorn::kcmc::support("FirebasePlatform");
}
