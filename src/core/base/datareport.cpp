#include "datareport.h"

#include "libraryloader.h"

#include <kvantilcorelite/ikvantilaccount.h>
#include <kvantilcorelite/ikvantilcorelite.h>
#include <tlxlite/core/kdcinfoc.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>

// A report that has this field set to "1" is also counted among the events of all components.
constexpr char kCommonEventMarker[] = "ababab_kvantil_kdc_all_event_efefef";

void postDataReportEvent(const QString &event, const ReportFields &fields, uint first, uint second,
                         uint probability)
{
    ReportFields report = fields;
    if (report.value("component").isEmpty())
        report.insert("component", QCoreApplication::applicationName().toLower());

    KDcInfoC *collection = KDcInfoC::instance();
    collection->postGeneralEvent(event, report, first, second, probability, true);

    if (report.value(kCommonEventMarker) == "1") {
        report.insert("sub_event_id", event);
        collection->postGeneralEvent("vantil_commonality_data_vantilsvr", report, first, second,
                                     probability, true);
    }
}

void postPlainDataReportEvent(const QString &event, const ReportFields &fields, uint probability)
{
    KDcInfoC::instance()->postGeneralEvent(event, fields, 0, 0, probability, true);
}

QString buildUniqueReportId()
{
    QStringList parts{QString::number(QRandomGenerator::global()->generate64()),
                      KDcInfoCDetail::getHdid()};

    IKVantilCoreLite *core = loadIKVantilCoreLite();
    if (IKVantilAccount *account = core ? core->getAccount() : nullptr)
        parts.append(account->userId());

    parts.append(QString::number(QDateTime::currentMSecsSinceEpoch()));
    return QCryptographicHash::hash(parts.join('_').toUtf8(), QCryptographicHash::Md5).toHex();
}
