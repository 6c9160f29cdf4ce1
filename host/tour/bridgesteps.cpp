#include "suite/waiting.h"
#include "suite/webpage.h"
#include "tour.h"

#include <tlxlite/account/klocalaccount.h>
#include <tlxlite/core/jsonhelper.h>
#include <tlxlite/core/kzelcomb.h>

#include <QFileInfo>

namespace {

QString signInFromPage(Suite &suite)
{
    suite.signOut();
    WebPage page;
    page.call("common.safe.account.login", {{"source", "tour"}}, "signedIn");
    require(page.waitFor("signedIn").has_value(), "the page was never told");

    const QJsonObject reply = page.call("common.safe.account.getUserInfo");
    const QJsonValue user = reply["result"]["result"];
    require(user["userId"] == suite.account().user().userId, "it read no user, or another");
    return user["nickName"].toString();
}

QString hearConfigurationChange()
{
    constexpr int kGroupId = 8;
    const auto publish = [](const QJsonObject &config) {
        KZelcomb::getInstance()->publish(kGroupId, {1, {KZelcombItem::fromJson(config)}});
    };
    publish({{"banner", "spring"}});

    WebPage page;
    page.call("common.event.addZelCombConfigListener",
              {{"moduleGroupId", kGroupId}, {"callbackName", "changed"}});
    const QJsonObject changed{{"banner", "summer"}};
    publish(changed);

    const std::optional<QJsonObject> event = page.waitFor("changed");
    require(event && event->value("zelCombConfig") == changed, "the change did not arrive");
    return JsonHelper::convertQJsonToString(changed);
}

QString requestForeignUrl(const LocalMarket &market)
{
    const QString foreignUrl = "http://example.invalid/";
    WebPage page;
    page.call("common.safe.network.httpRequest", {{"url", foreignUrl}}, "foreign");
    page.call("common.safe.network.httpRequest", {{"url", market.url()}}, "own");

    require(waitUntilIdle() && !page.received("own").isEmpty(), "it is refused our own too");
    require(page.received("foreign").isEmpty(), "the request was made");
    return "nothing sent to " + foreignUrl;
}

QString startAiPresentation(KHalvMainWindow &window)
{
    WebPage(&window).call("vantil.halv.ai.openOrviAIGC", {{"topic", "Spring"}});

    KHalvPage *page = window.centralArea()->pageByType(KHalvPage::Presentation);
    const KHalvSubPage *document = page ? page->subPages()->currentSubPage() : nullptr;
    require(document, "no presentation was made");
    return "from " + QFileInfo(document->files.value(0)).fileName();
}

QString createDiagram(KHalvMainWindow &window)
{
    WebPage webPage(&window);
    const QJsonObject refusal =
        webPage.call("vantil.halv.ai.openFlowvaneAIGC", {{"name", "Plan.fvm"}}, "failed");
    require(refusal.isEmpty(), refusal["errormsg"].toString());
    require(waitUntilIdle() && webPage.functionCalls().isEmpty(), "a request failed");

    KHalvPage *page = window.centralArea()->pageByType(KHalvPage::FlowDiagram);
    require(page, "no diagram page was opened");
    const QStringList ids = page->subPages()->currentSubPage()->files;
    return QStringLiteral("file %1 in group %2").arg(ids.value(0), ids.value(1));
}

} // namespace

void tourBridge(Tour &tour)
{
    KHalvMainWindow &window = tour.suite().mainWindow();
    tour.step("sign in and read the user", [&] { return signInFromPage(tour.suite()); });
    tour.step("hear a configuration change", hearConfigurationChange);
    tour.step("be refused a foreign URL", [&] { return requestForeignUrl(tour.market()); });
    tour.step("start an AI presentation", [&] { return startAiPresentation(window); });
    tour.step("create an online diagram", [&] { return createDiagram(window); });
}
