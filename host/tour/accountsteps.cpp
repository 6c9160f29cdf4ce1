#include "market/routes.h"
#include "suite/journals.h"
#include "suite/module.h"
#include "suite/waiting.h"
#include "tour.h"

#include <kvantilcorelite/ikvantilaccount.h>
#include <kvantilcorelite/ikvantilcorvan.h>
#include <kvantilcorelite/ikvantilopbtnconfig.h>
#include <kvantilcorelite/ikvantilwebpageperfhelper.h>
#include <tlxlite/account/kpaydialog.h>

#include <QJsonArray>
#include <QScopeGuard>

namespace {

QString signIn()
{
    IKVantilAccount *account = coreLite()->getAccount();
    const CallLog<> confirmed;
    require(account->login({{"loginSrc", "tour"}}, confirmed), "the request was not taken");
    require(confirmed.wait() && account->isLoggedIn(), "it was never confirmed");
    return "user " + account->userId();
}

QString fetchButtonStyles()
{
    IKVantilOpBtnConfig *config = nullptr;
    require(coreLite()->createOpBtnConfig(&config) == S_OK, "there is no configuration object");
    const auto release = qScopeGuard([&] { config->Release(); });

    config->setScene("tour");
    config->init();
    const auto style = [&] { return config->getConfig()[OpBtn::FreeUsePass]; };
    require(waitUntil([&] { return !style().title.isEmpty(); }), "none came");
    require(waitUntilIdle() && !style().icon.pixmap(16).isNull(), "the icon is blank");
    return '"' + style().title + "\" in " + style().button.normal.name();
}

QString timePageLoad()
{
    using Timing = IKVantilWebPagePerfHelper;
    QObject page;
    for (const int step : {Timing::EntranceClicked, Timing::BrowserCreated, Timing::ScriptReady})
        coreLite()->getWebPagePerfHelper()->markStep(&page, step, "store");

    const QJsonObject report = reports("vantil_common_webpage_perf").value(0);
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
    require(reports("corvan_show").value(0).value("mk_key") == "s1",
            "its showing was not reported");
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

void tourAccount(Tour &tour)
{
    tour.step("sign in", signIn);
    tour.step("fetch the button styles", [&] {
        tour.market();
        return fetchButtonStyles();
    });
    tour.step("time the loading of a page", timePageLoad);
    tour.step("fetch and show an activity", [&] { return showActivity(tour.market()); });
    tour.step("open the payment dialog", openPayDialog);
}
