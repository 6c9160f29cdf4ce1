#include "localmarket.h"
#include "routes.h"

#include <QJsonArray>

namespace {

QJsonObject event(const QString &name, const QString &afterDay, const QString &linkText,
                  const QString &appName, QJsonObject link)
{
    link.insert("link_text", linkText);
    link.insert("app_name", appName);
    link.insert("link_type", "app");
    return {{"event_name", name}, {"after_day", afterDay}, {"link_json", link}};
}

// It is always the autumn equinox here.
QJsonObject sampleCalendar()
{
    const QJsonArray events{
        event("中秋节", "2天后", "中秋节模板", "kvantilpage",
              {{"action", "search"}, {"entrance", "calendar"}, {"text", "中秋节"}}),
        event("国庆节", "8天后", "国庆专题精选", "kvantilpage",
              {{"action", "theme-collection"}, {"entrance", "calendar"}, {"level_one_id", 12}}),
        event("重阳节", "25天后", "制作节日海报", "khalvtabloo",
              {{"url", "https://design.example.com/posters/chongyang"}}),
    };
    return {{"chinese_calendar", "农历八月十三"}, {"lunar_festivity", "秋分"}, {"list", events}};
}

} // namespace

void addCalendarRoutes(LocalMarket &market)
{
    market.addRoute("POST", "/user/calendar/v1/event_list", [](const MarketRequest &) {
        return MarketResponse::ofJson({{"result", "ok"}, {"data", sampleCalendar()}});
    });
}
