// The static part of the calendar panel: where its links lead, and its reports.

#include "account/kvantilaccount.h"
#include "kvantilcalendarwidget.h"

#include <tlxlite/apps/kappmgr.h>
#include <tlxlite/apps/kprocesslauncher.h>
#include <zorn/dirs.h>
#include <zorn/product.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QThreadPool>
#include <QUrl>

namespace {

// The server's text ends up on a command line, where a blank, a quote or a ";" would add arguments.
QString escaped(const QString &value)
{
    return QUrl::toPercentEncoding(value);
}

} // namespace

void KVantilCalendarWidget::openVantilPage(const KVantilCalendarInfo &info)
{
    const QJsonObject &link = info.linkJson;
    const QString action = link["action"].toString();
    if (action.isEmpty())
        return;

    QStringList arguments{"textEncoding=hex", "action=" + escaped(action),
                          "client_entrance=" + escaped(link["entrance"].toString())};
    if (action == "search")
        arguments.append("text=" + link["text"].toString().toUtf8().toHex());
    else if (action == "theme-collection")
        arguments.append("id=" + QString::number(link["level_one_id"].toInt()));
    else if (action == "mix-theme")
        arguments.append("id=" + QString::number(link["level_two_id"].toInt()));
    launchVantilPage(arguments.join(';'));
}

void KVantilCalendarWidget::launchVantilPage(const QString &arguments)
{
    const QString launcher = zorn::dirs::compactLaunchExePath();
    if (!QCoreApplication::instance() || launcher.isEmpty())
        return;

    const QString shell =
        zorn::product::isHalvShelllessMode(false) ? QCoreApplication::applicationName() : "halvard";
    const QString command = QStringLiteral("/%1 plugin://pageVantil?%2").arg(shell, arguments);
    QThreadPool::globalInstance()->start(new KProcessLauncher(command, launcher, true));
}

void KVantilCalendarWidget::openTablooApp(const KVantilCalendarInfo &info, QObject *panel)
{
    KAppMgr *apps = KAppMgr::getInstance();
    KAppRunner *runner = apps ? apps->getAppRunner() : nullptr;
    if (!panel || !runner)
        return;

    const auto context = QSharedPointer<KAppContext>::create();
    context->widget = panel;
    context->params.insert("fullUrl", info.linkJson["url"].toString());
    runner->runApp("vantiltabloo", context, {}, 0);
}

void KVantilCalendarWidget::reportRow(const KVantilCalendarInfo &info, const QString &event)
{
    ReportFields fields{{"calendar_name", info.eventName}, {"button_name", info.linkText}};
    reportEvent(fields, event, QString::number(info.index));
}

void KVantilCalendarWidget::reportEvent(ReportFields &fields, const QString &event,
                                        const QString &position)
{
    const QString location =
        QStringLiteral("vantil_calendar.vantil_calendar.subscribe_calendar_display_card."
                       "vantil_resource_jumptextbutton[button](%1)");
    fields.insert({
        {"page_name", "vantil_calendar"},
        {"use_common_attr", "1"},
        {"module_name", "subscribe_calendar_display_card"},
        {"element_type", "button"},
        {"element_position", position},
        {"event_time", QString::number(QDateTime::currentMSecsSinceEpoch())},
        {"is_login", isUserLoggedIn() ? "true" : "false"},
        {"KLM", location.arg(position)},
    });
    postDataReportEvent(event, fields);
}
