#include "kvantilwebpageperfhelper.h"

#include "core/base/datareport.h"
#include "core/base/kperappsingleton.h"
#include "core/base/logging.h"

#include <zorn/product.h>

#include <QDateTime>

namespace {

constexpr char kLoadReportVersion[] = "5.0";

void postReport(ReportFields fields, const QString &pageType, const QString &version)
{
    fields.insert("pagetype", pageType);
    fields.insert("version", version);
    fields.insert("apptype", zorn::appName().toLower());
    postDataReportEvent("vantil_common_webpage_perf", fields);
}

// A failure has its load type in place of a version.
void postFailureReport(const ReportFields &fields, const QString &pageType)
{
    postReport(fields, pageType, fields.value("load_type"));
}

QString fieldsToText(const ReportFields &fields)
{
    QStringList keys = fields.keys();
    keys.sort();

    QString text;
    for (const QString &key : qAsConst(keys))
        text += key + ':' + fields.value(key) + ';';
    return text;
}

} // namespace

IKVantilWebPagePerfHelper *KVantilWebPagePerfHelper::instance()
{
    return vantil::base::KPerAppSingleton<KVantilWebPagePerfHelper>::instance();
}

void KVantilWebPagePerfHelper::startPage(QObject *page, bool keepFirstLoad)
{
    if (page)
        track(page).keepFirstLoad = keepFirstLoad;
}

void KVantilWebPagePerfHelper::markStep(QObject *page, int step, const QString &pageType)
{
    if (!page || (step != EntranceClicked && !m_pages.contains(page)))
        return;

    PageTiming &timing = track(page);
    m_lastPageType = pageType;
    if (timing.keepFirstLoad && timing.scriptReady != 0)
        return;

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    switch (step) {
    case EntranceClicked:
        timing.entrance = now;
        break;
    case BrowserCreated:
        timing.browserCreated = now;
        break;
    case LoadSucceeded:
    case LoadFailed:
        timing.loadEnd = now;
        reportLoadEnd(step == LoadSucceeded ? "webloadsuc" : "webloadfai", timing);
        break;
    case ScriptReady:
        timing.scriptReady = now;
        reportScriptReady(timing);
        break;
    case PageClosed:
        forget(page);
        break;
    default:
        break;
    }
}

void KVantilWebPagePerfHelper::reportCefTerminate(int code)
{
    postFailureReport({{"load_type", "cefterminate"}, {"cefterm_code", QString::number(code)}},
                      m_lastPageType);
}

void KVantilWebPagePerfHelper::reportPageHostFailed(const QString &pageType, int cefTime)
{
    postFailureReport({{"load_type", "pagehostfailed"}, {"cef_time", QString::number(cefTime)}},
                      pageType);
}

KVantilWebPagePerfHelper::PageTiming &KVantilWebPagePerfHelper::track(const QObject *page)
{
    // The record must not wait for the next page that happens to get the same address.
    if (!m_pages.contains(page)) {
        QObject::connect(
            page, &QObject::destroyed, &m_guard, [this, page] { m_pages.remove(page); },
            Qt::DirectConnection);
    }
    return m_pages[page];
}

void KVantilWebPagePerfHelper::forget(const QObject *page)
{
    page->disconnect(&m_guard);
    m_pages.remove(page);
}

void KVantilWebPagePerfHelper::reportLoadEnd(const QString &loadType,
                                             const PageTiming &timing) const
{
    const ReportFields fields{
        {"load_type", loadType},
        {"cef_time", QString::number(timing.browserCreated - timing.entrance)},
        {"webload_time", QString::number(timing.loadEnd - timing.browserCreated)},
    };
    postReport(fields, m_lastPageType, kLoadReportVersion);
}

void KVantilWebPagePerfHelper::reportScriptReady(const PageTiming &timing) const
{
    const ReportFields fields{
        {"load_type", "jsinit"},
        {"cef_time", QString::number(timing.browserCreated - timing.entrance)},
        {"jsinit_time", QString::number(timing.scriptReady - timing.browserCreated)},
        {"total_time", QString::number(timing.scriptReady - timing.entrance)},
    };
    postReport(fields, m_lastPageType, kLoadReportVersion);
    logInfo("KVantilWebPagePerfHelper " + m_lastPageType + ':' + fieldsToText(fields));
}
