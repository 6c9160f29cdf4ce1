#include "suite/module.h"
#include "suite/waiting.h"
#include "suite/webpage.h"
#include "tour.h"

#include <kvantilcorelite/ikvantilopbtnconfig.h>
#include <tlxlite/account/klocalaccount.h>
#include <tlxlite/core/jsonhelper.h>
#include <tlxlite/core/kzelcomb.h>

#include <QScopeGuard>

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

} // namespace

void tourBridge(Tour &tour)
{
    tour.step("page", "sign in and read the user", [&] { return signInFromPage(tour.suite()); });
    tour.step("page", "hear a configuration change", hearConfigurationChange);
    tour.step("page", "be refused a foreign URL", [&] { return requestForeignUrl(tour.market()); });
    tour.step("account", "fetch the button styles", [&] {
        tour.market();
        return fetchButtonStyles();
    });
}
