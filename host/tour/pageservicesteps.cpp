#include "market/routes.h"
#include "suite/files.h"
#include "suite/module.h"
#include "suite/waiting.h"
#include "tour.h"

#include <kvantilcorelite/ikvantilcorvan.h>
#include <kvantilcorelite/ikvantilwebpageperfhelper.h>
#include <tlxlite/account/kpaydialog.h>
#include <tlxlite/core/jsonhelper.h>
#include <zorn/dirs.h>

namespace {

QJsonObject lastReportFields()
{
    const QByteArray reports = readFile(zorn::dirs::officeHome() + "/reports.jsonl");
    const QByteArray lastLine = reports.trimmed().split('\n').last();
    return JsonHelper::convertByteArrayToQJson(lastLine).value("fields").toObject();
}

QString timePageLoad()
{
    using Timing = IKVantilWebPagePerfHelper;
    QObject page;
    for (const int step : {Timing::EntranceClicked, Timing::BrowserCreated, Timing::ScriptReady})
        coreLite()->getWebPagePerfHelper()->markStep(&page, step, "store");

    const QJsonObject report = lastReportFields();
    require(report["load_type"] == "jsinit", "nothing was reported");
    return "reported " + report["total_time"].toString() + " ms";
}

QString showActivity(LocalMarket &market)
{
    publishActivities(market, "banner", {QJsonObject{{"name", "Spring sale"}, {"mk_key", "s1"}}});

    IKVantilCorvan *corvan = coreLite()->getCorvan();
    QObject context;
    const CallLog<QList<CorvanActivityData>> answer;
    corvan->getActivityDatasAsync(&context, "banner", answer, false, 0, {});
    require(answer.wait() && answer.last<0>().size() == 1, "the activity did not arrive");

    const CorvanActivityData activity = answer.last<0>().constFirst();
    corvan->reportShow(activity.mkKey, 1);
    require(lastReportFields().value("mk_key") == "s1", "its showing was not reported");
    return activity.name;
}

QString openPayDialog()
{
    coreLite()->showUnifyPayDlg("https://pay.example.com/", nullptr, nullptr, nullptr, {});
    auto *dialog = qobject_cast<KPayDialog *>(QApplication::activeModalWidget());
    require(dialog, "no dialog appeared");

    const QSize size = dialog->size();
    dialog->close();
    return QStringLiteral("modal, %1 x %2").arg(size.width()).arg(size.height());
}

} // namespace

void tourPageServices(Tour &tour)
{
    tour.step("account", "time the loading of a page", timePageLoad);
    tour.step("account", "fetch and show an activity", [&] { return showActivity(tour.market()); });
    tour.step("account", "open the payment dialog", openPayDialog);
}
